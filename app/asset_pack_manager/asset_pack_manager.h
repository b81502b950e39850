#pragma once

#include "asset_pack_exception.h"
#include "asset_pack_manifest.h"
#include "key_value_store.h"

#include <QCoroTask>
#include <QNetworkAccessManager>
#include <QSet>
#include <QString>
#include <QUrl>

#include <chrono>
#include <exception>
#include <functional>
#include <memory>
#include <optional>

namespace mirabo::app {

// The key-value store key of a pack's installed version.
QString versionRecordKey(const QString& packId);

// Where the manager keeps its data, where it finds the manifest, and its time limits. The product
// uses defaults(); tests and tools replace single fields.
struct AssetPackManagerSettings {
    QString dataDirectory;  // the application-support folder
    QUrl manifestAddress;
    std::chrono::milliseconds manifestLimit{20000};   // the whole manifest response
    std::chrono::milliseconds responseHeadLimit{30000};  // a pack's status line and headers
    std::chrono::milliseconds bodyPieceLimit{30000};  // silence between two pieces of a pack

    static AssetPackManagerSettings defaults();
};

// The one way the application gets lesson content: it fetches the pack manifest, installs packs
// that are missing or outdated, and returns where their entry files are.
//
// Everything runs on the thread that owns the manager; long file work goes to workers and is
// awaited. The manager must outlive every task it returned. Callers run one ensurePack at a time.
class AssetPackManager {
public:
    using OnProgress = std::function<void(const QString& packId, double progress, const QString& message)>;

    // The one manager of the product, with the default settings.
    static AssetPackManager& instance();

    explicit AssetPackManager(AssetPackManagerSettings settings);
    ~AssetPackManager();
    AssetPackManager(const AssetPackManager&) = delete;
    AssetPackManager& operator=(const AssetPackManager&) = delete;

    // The folder below which all packs live, created if missing.
    QCoro::Task<QString> contentDirectory();

    // The manifest to use for this run: the server's, else the last good copy.
    QCoro::Task<AssetPackManifest> loadManifest();

    // Makes the pack and its dependencies current and returns the full path of its entry file.
    QCoro::Task<QString> ensurePack(QString packId, OnProgress onProgress);

    // What is installed of a pack, for tools that report on a PC's content.
    struct PackState {
        std::optional<qint64> installedVersion;
        bool current = false;
    };
    QCoro::Task<PackState> packState(QString packId, AssetPack pack);

private:
    class ManifestLoad;

    KeyValueStore& store();
    QCoro::Task<AssetPackManifest> loadManifestOnce();
    QCoro::Task<bool> isCurrent(const QString& packId, const AssetPack& pack);
    QCoro::Task<void> ensurePackAndDependencies(const QString& packId, const AssetPackManifest& manifest,
                                                QSet<QString>& visiting, const OnProgress& onProgress);
    QCoro::Task<void> downloadAndInstall(const QString& packId, const AssetPack& pack, const QUrl& sourceAddress,
                                         const OnProgress& onProgress);
    QCoro::Task<void> download(const QString& packId, const AssetPack& pack, const QUrl& url,
                               const QString& downloadFile, const OnProgress& onProgress);

    AssetPackManagerSettings settings_;
    QNetworkAccessManager client_;
    std::unique_ptr<KeyValueStore> store_;
    std::optional<AssetPackManifest> heldManifest_;
    std::shared_ptr<ManifestLoad> loadUnderWay_;
};

}  // namespace mirabo::app
