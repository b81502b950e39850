#pragma once

#include <QString>

#include <stdexcept>

namespace mirabo::app {

// The ZIP reader couldn't read the archive or one of its entries.
class ZipError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Unpacks the ZIP file at `zipPath` into `targetFolder`, reading one entry at a time from disk.
// Only files and Unix symbolic links are written; folders come into being around them. Entries
// that would land outside `targetFolder` are skipped: names that climb out with "..", links
// whose target leaves the folder, and entries whose path leads through a link written earlier.
// Blocks; throws ZipError or FileSystemError.
void unpackZip(const QString& zipPath, const QString& targetFolder);

}  // namespace mirabo::app
