#pragma once

#include <QString>

#include <stdexcept>

namespace mirabo::app {

// A file-system operation that didn't succeed; the message names the operation and the path.
class FileSystemError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// These block; the manager runs them on a worker. Each throws FileSystemError on failure.
void makePath(const QString& folder);
void removeFileIfPresent(const QString& file);
void removeTreeIfPresent(const QString& folder);
void renamePath(const QString& from, const QString& to);

}  // namespace mirabo::app
