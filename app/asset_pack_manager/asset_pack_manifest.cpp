/*
 * Parses the manifest's packs object into an ordered list of ids and packs, and looks packs up by
 * id. The first bad pack fails the whole document.
 */
#include "asset_pack_manifest.h"

#include <algorithm>
#include <string>

namespace mirabo::app {

// A linear search that returns a pointer into packs, valid as long as the manifest is alive and
// unchanged.
const AssetPack* AssetPackManifest::find(const QString& packId) const {
    const auto found = std::find_if(packs.begin(), packs.end(),
                                    [&](const auto& idAndPack) { return idAndPack.first == packId; });
    return found == packs.end() ? nullptr : &found->second;
}

AssetPackManifest AssetPackManifest::fromJson(const nlohmann::ordered_json& value, const QUrl& sourceAddress) {
    if (!value.is_object()) {
        throw ManifestFormatError("Manifest must be a JSON object.");
    }
    const auto packs = value.find("packs");
    if (packs == value.end() || !packs->is_object()) {
        throw ManifestFormatError("Manifest packs are missing.");
    }
    AssetPackManifest manifest{sourceAddress, {}};
    for (const auto& [id, pack] : packs->items()) {
        manifest.packs.emplace_back(QString::fromStdString(id), AssetPack::fromJson(pack));
    }
    return manifest;
}

}  // namespace mirabo::app
