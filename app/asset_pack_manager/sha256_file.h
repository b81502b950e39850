#pragma once

#include <QString>

namespace mirabo::app {

// The SHA-256 digest of a file in lower-case hexadecimal, read as a stream of blocks.
// Blocks; throws FileSystemError when the file can't be read.
QString sha256OfFile(const QString& path);

}  // namespace mirabo::app
