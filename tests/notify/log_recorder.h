// Records the lines of the debug log while it lives (and keeps them off the test output).
#pragma once

#include <QString>
#include <QStringList>

namespace mirabo::testing {

class LogRecorder {
 public:
  LogRecorder();
  ~LogRecorder();
  LogRecorder(const LogRecorder&) = delete;
  LogRecorder& operator=(const LogRecorder&) = delete;

  const QStringList& lines() const;
  // The lines that start with `prefix`.
  QStringList startingWith(const QString& prefix) const;
  void clear();
};

}  // namespace mirabo::testing
