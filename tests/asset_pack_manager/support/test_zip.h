#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

// One entry of a ZIP file that a test writes: a file, a folder (name ending in "/") or a Unix
// symbolic link whose content is its target.
struct TestZipEntry {
    enum class Kind { file, folder, symlink };
    QString name;
    QByteArray content;
    Kind kind = Kind::file;
};

void writeTestZip(const QString& path, const std::vector<TestZipEntry>& entries);
