/*
 * Writes log lines through qDebug without quotes. Turns a captured exception into text: what() for
 * a std::exception, and a fixed phrase for anything else.
 */
#include "debug_log.h"

#include <QDebug>

namespace mirabo::app {

void debugLog(const QString& line) { qDebug().noquote() << line; }

QString errorText(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return QString::fromUtf8(e.what());
  } catch (...) {
    return QStringLiteral("unknown error");
  }
}

QString orNull(const std::optional<QString>& value) { return value.value_or(QStringLiteral("null")); }

}  // namespace mirabo::app
