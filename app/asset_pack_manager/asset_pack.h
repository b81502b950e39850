#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <nlohmann/json.hpp>

#include <stdexcept>

namespace mirabo::app {

// A manifest document that can't be used: wrong shape or a field of the wrong type.
class ManifestFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One content pack as the manifest lists it.
struct AssetPack {
    qint64 version = 0;
    QString url;
    QString sha256;
    qint64 size = 0;
    QString entry;
    QStringList dependencies;

    // Throws ManifestFormatError for a value that isn't a valid pack.
    static AssetPack fromJson(const nlohmann::ordered_json& value);
};

}  // namespace mirabo::app
