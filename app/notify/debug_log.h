// The debug log of notifications and notices: one line each, a fixed English prefix ending
// in ": " followed by the value or the failure's text.
#pragma once

#include <exception>
#include <optional>

#include <QString>

namespace mirabo::app {

void debugLog(const QString& line);

// The text form of a caught failure.
QString errorText(const std::exception_ptr& error);

// A value that may be absent, as the log shows it ("null" when absent).
QString orNull(const std::optional<QString>& value);

}  // namespace mirabo::app
