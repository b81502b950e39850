#pragma once

#include "asset_pack.h"

#include <QString>
#include <QUrl>

#include <nlohmann/json.hpp>

#include <utility>
#include <vector>

namespace mirabo::app {

// The parsed pack manifest: every pack by id, in the order the document lists them.
struct AssetPackManifest {
    QUrl sourceAddress;
    std::vector<std::pair<QString, AssetPack>> packs;

    // The pack under `packId`, or nullptr.
    const AssetPack* find(const QString& packId) const;

    // Throws ManifestFormatError for a document that isn't a valid manifest; there is no partial
    // manifest. `sourceAddress` is the fixed address the document was fetched from.
    static AssetPackManifest fromJson(const nlohmann::ordered_json& value, const QUrl& sourceAddress);
};

}  // namespace mirabo::app
