/*
 * Thin wrappers over Qt file calls that turn a false result into a FileSystemError naming the
 * operation and the path, so callers rely on exceptions.
 */
#include "file_ops.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace mirabo::app {

namespace {
[[noreturn]] void fail(const char* operation, const QString& path) {
    throw FileSystemError(QStringLiteral("%1 failed: %2").arg(QLatin1String(operation), path).toStdString());
}
}  // namespace

void makePath(const QString& folder) {
    if (!QDir().mkpath(folder)) {
        fail("Creating folder", folder);
    }
}

void removeFileIfPresent(const QString& file) {
    const QFileInfo info(file);
    // A dangling symlink reports exists() as false, so isSymLink is checked too, and such a link
    // is still removed.
    if ((info.exists() || info.isSymLink()) && !QFile::remove(file)) {
        fail("Deleting file", file);
    }
}

void removeTreeIfPresent(const QString& folder) {
    if (QFileInfo::exists(folder) && !QDir(folder).removeRecursively()) {
        fail("Deleting folder", folder);
    }
}

void renamePath(const QString& from, const QString& to) {
    if (!QDir().rename(from, to)) {
        fail("Renaming", from + QStringLiteral(" to ") + to);
    }
}

}  // namespace mirabo::app
