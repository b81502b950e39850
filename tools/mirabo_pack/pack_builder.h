#pragma once

#include <QString>

#include <stdexcept>

namespace mirabo::tools {

// A pack source that can't be built: a bad pack.json, a missing entry, an unreadable file.
class PackBuildError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Builds every pack under the folder `sourceArgument` (each sub-folder holding a pack.json) into
// the folder `outputArgument`: packs/<id>-<version>.zip and manifest.json listing them. Byte for
// byte the same output for the same sources. Returns the number of packs built.
int buildPacks(const QString& sourceArgument, const QString& outputArgument);

}  // namespace mirabo::tools
