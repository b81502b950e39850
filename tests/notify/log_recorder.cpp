/*
 * Installs a Qt message handler for the life of a LogRecorder, collecting debug-level messages
 * into a file-scope list and passing every other level to the handler it replaced, which the
 * destructor puts back.
 */
#include "log_recorder.h"

#include <QtGlobal>

namespace mirabo::testing {
namespace {

// This state is shared by all LogRecorder objects: constructing one clears the lines any other has
// recorded.
QStringList recorded;
QtMessageHandler previous = nullptr;

void record(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  // Qt's own warnings stay visible; the log lines under test are recorded.
  if (type == QtDebugMsg) {
    recorded.append(message);
  } else if (previous != nullptr) {
    previous(type, context, message);
  }
}

}  // namespace

LogRecorder::LogRecorder() {
  recorded.clear();
  previous = qInstallMessageHandler(record);
}

LogRecorder::~LogRecorder() { qInstallMessageHandler(previous); }

const QStringList& LogRecorder::lines() const { return recorded; }

QStringList LogRecorder::startingWith(const QString& prefix) const {
  QStringList out;
  for (const QString& line : recorded) {
    if (line.startsWith(prefix)) out.append(line);
  }
  return out;
}

void LogRecorder::clear() { recorded.clear(); }

}  // namespace mirabo::testing
