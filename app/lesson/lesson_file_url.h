// The file URL under which a web view opens a lesson's entry file.
#pragma once

#include <QString>

namespace mirabo::app {

// Windows path rules: "/" counts as "\", the path begins with a drive letter, ":" and "\",
// and each segment between "\" is percent-encoded as a URL path segment:
// C:\Data\mirabo_content/quiz_game/index.html -> file:///C:/Data/mirabo_content/quiz_game/index.html
// Throws std::invalid_argument for any other path.
QString windowsFileUrl(const QString& path);

// POSIX path rules: the path begins with "/" and each segment between "/" is encoded the
// same way: /home/a b/index.html -> file:///home/a%20b/index.html
// Throws std::invalid_argument for a relative path.
QString posixFileUrl(const QString& path);

// The rule of the platform the program runs on.
QString lessonFileUrl(const QString& path);

}  // namespace mirabo::app
