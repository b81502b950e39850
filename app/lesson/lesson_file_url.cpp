/*
 * Turns an absolute file path into a file URL: it splits the path into segments, percent-encodes
 * each one, and joins them with "/" after the prefix that suits the platform's path rules.
 */
#include "lesson_file_url.h"

#include <stdexcept>

#include <QStringList>
#include <QUrl>

namespace mirabo::app {
namespace {

// What a URL path segment may hold unescaped besides the unreserved characters:
// the sub-delimiters, ":" and "@".
const QByteArray kSegmentCharacters = "!$&'()*+,;=:@";

QString joinEncoded(const QStringList& segments) {
  QStringList encoded;
  for (const QString& segment : segments) {
    // Letters, digits, "-._~" and the listed characters stay as they are; anything else is
    // escaped, so a space becomes %20.
    encoded << QString::fromLatin1(QUrl::toPercentEncoding(segment, kSegmentCharacters));
  }
  return encoded.join(u'/');
}

}  // namespace

QString windowsFileUrl(const QString& path) {
  QString native = path;
  native.replace(u'/', u'\\');
  // The drive letter must be ASCII and must be followed by ":\"; so "C:" alone or "C:x" throws.
  const bool hasDrive = native.size() >= 3 && native[0].isLetter() && native[0].unicode() < 0x80 &&
                        native[1] == u':' && native[2] == u'\\';
  if (!hasDrive) throw std::invalid_argument("not an absolute Windows path: " + path.toStdString());
  return QStringLiteral("file:///") + joinEncoded(native.split(u'\\'));
}

QString posixFileUrl(const QString& path) {
  if (!path.startsWith(u'/')) throw std::invalid_argument("not an absolute path: " + path.toStdString());
  return QStringLiteral("file://") + joinEncoded(path.split(u'/'));
}

QString lessonFileUrl(const QString& path) {
#ifdef Q_OS_WIN
  return windowsFileUrl(path);
#else
  return posixFileUrl(path);
#endif
}

}  // namespace mirabo::app
