/*
 * Provides lesson content by loading the manifest once per run and, for a requested pack, walking
 * its dependencies depth first to install each one that is missing or outdated. Concurrent
 * manifest requests share one ManifestLoad, whose ended signal releases the waiters. Once a
 * manifest is held, later calls get copies without touching the network. The key-value store and
 * the held manifest are created lazily and shared by all calls. Installed versions are recorded in
 * the store under versionRecordKey, and isCurrent compares them with the manifest.
 */
#include "asset_pack_manager.h"

#include "content_server.h"
#include "file_ops.h"
#include "http_wait.h"
#include "worker.h"

#include <QCoroSignal>
#include <QFileInfo>
#include <QObject>
#include <QStandardPaths>

#include <string>
#include <utility>

namespace mirabo::app {

namespace {

constexpr auto manifestPath = "/resource/mirabo/assets/upload/manifest.json";
constexpr auto manifestCacheKey = "asset_pack_manifest_cache_v1";
constexpr auto sharedAssetsId = "shared_assets";

// Pack ids become folder names under the content folder. Empty ids, "." and "..", and ids with any
// path separator are refused, so every pack stays inside that folder.
bool isFolderName(const QString& id) {
    return !id.isEmpty() && id != u"." && id != u".." && !id.contains(u'/') && !id.contains(u'\\');
}

}  // namespace

QString versionRecordKey(const QString& packId) {
    return QStringLiteral("asset_pack_version_") + packId;
}

// The one manifest load of the run that is under way; later callers wait for its end.
class AssetPackManager::ManifestLoad : public QObject {
    Q_OBJECT
public:
    std::optional<AssetPackManifest> manifest;
    std::exception_ptr failure;
signals:
    void ended();
};

AssetPackManagerSettings AssetPackManagerSettings::defaults() {
    AssetPackManagerSettings settings;
    settings.dataDirectory = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    settings.manifestAddress = contentServerUrl(QString::fromLatin1(manifestPath));
    return settings;
}

AssetPackManager& AssetPackManager::instance() {
    static AssetPackManager manager(AssetPackManagerSettings::defaults());
    return manager;
}

AssetPackManager::AssetPackManager(AssetPackManagerSettings settings) : settings_(std::move(settings)) {}

AssetPackManager::~AssetPackManager() = default;

KeyValueStore& AssetPackManager::store() {
    // The store is created on first use, so constructing the manager touches no files.
    if (!store_) {
        store_ = std::make_unique<KeyValueStore>(settings_.dataDirectory + QStringLiteral("/settings.json"));
    }
    return *store_;
}

QCoro::Task<QString> AssetPackManager::contentDirectory() {
    const QString folder = settings_.dataDirectory + QStringLiteral("/mirabo_content");
    const auto create = [folder] { makePath(folder); };
    co_await onWorker(create);
    co_return folder;
}

// QCoro 0.8 moves from an lvalue given to co_return, so a manifest that stays held (or that other
// waiters still read) is returned as an explicit copy.
QCoro::Task<AssetPackManifest> AssetPackManager::loadManifest() {
    // Once a manifest is held, no further request goes to the server for the rest of the run.
    if (heldManifest_) {
        co_return AssetPackManifest(*heldManifest_);
    }
    // A load already running is joined. The shared_ptr keeps its result alive after loadUnderWay_
    // is cleared.
    if (loadUnderWay_) {
        const std::shared_ptr<ManifestLoad> load = loadUnderWay_;
        co_await qCoro(load.get(), &ManifestLoad::ended);
        if (load->failure) {
            std::rethrow_exception(load->failure);
        }
        co_return AssetPackManifest(*load->manifest);
    }
    const auto load = std::make_shared<ManifestLoad>();
    loadUnderWay_ = load;
    try {
        load->manifest = co_await loadManifestOnce();
    } catch (...) {
        load->failure = std::current_exception();
    }
    // Cleared before the signal is emitted. A waiter that calls again while being resumed then
    // starts a fresh load instead of waiting on one that has already ended.
    loadUnderWay_.reset();
    emit load->ended();
    if (load->failure) {
        std::rethrow_exception(load->failure);
    }
    co_return AssetPackManifest(*load->manifest);
}

QCoro::Task<AssetPackManifest> AssetPackManager::loadManifestOnce() {
    using Json = nlohmann::ordered_json;
    KeyValueStore& kv = store();
    // The cached copy is parsed first so that it can stand in when the server fails.
    if (const auto cached = kv.text(QString::fromLatin1(manifestCacheKey))) {
        try {
            heldManifest_ = AssetPackManifest::fromJson(Json::parse(cached->toStdString()), settings_.manifestAddress);
        } catch (const std::exception&) {
            // A damaged copy is as good as none: the server decides.
        }
    }
    try {
        const QByteArray body = co_await getWhole(client_, settings_.manifestAddress, settings_.manifestLimit);
        // The parser accepts only valid UTF-8, whatever charset the response claims.
        const Json document = Json::parse(body.begin(), body.end());
        AssetPackManifest manifest = AssetPackManifest::fromJson(document, settings_.manifestAddress);
        // Only a document that parsed as a valid manifest replaces the cache, and it is stored
        // re-serialized.
        co_await kv.setText(QString::fromLatin1(manifestCacheKey), QString::fromStdString(document.dump()));
        heldManifest_ = manifest;
        co_return manifest;
    } catch (...) {
        if (heldManifest_) {
            co_return AssetPackManifest(*heldManifest_);
        }
    }
    // With neither the server nor a cache, the user sees the connectivity message.
    throw AssetPackException(QString::fromUtf8(asset_pack_texts::manifestUnavailable));
}

QCoro::Task<bool> AssetPackManager::isCurrent(const QString& packId, const AssetPack& pack) {
    const std::optional<qint64> installed = store().integer(versionRecordKey(packId));
    // A pack is current only when its recorded version equals the manifest's and its entry file
    // exists. shared_assets also needs bg.gif.
    if (!installed || *installed != pack.version) {
        co_return false;
    }
    const QString folder = co_await contentDirectory();
    if (!QFileInfo(folder + u'/' + pack.entry).isFile()) {
        co_return false;
    }
    co_return packId != QLatin1String(sharedAssetsId) ||
        QFileInfo(folder + QStringLiteral("/shared_assets/bg.gif")).isFile();
}

QCoro::Task<AssetPackManager::PackState> AssetPackManager::packState(QString packId, AssetPack pack) {
    PackState state;
    state.installedVersion = store().integer(versionRecordKey(packId));
    state.current = co_await isCurrent(packId, pack);
    co_return state;
}

QCoro::Task<QString> AssetPackManager::ensurePack(QString packId, OnProgress onProgress) {
    const AssetPackManifest manifest = co_await loadManifest();
    // visiting holds only the chain of packs being resolved on the current path.
    QSet<QString> visiting;
    co_await ensurePackAndDependencies(packId, manifest, visiting, onProgress);
    const QString folder = co_await contentDirectory();
    // find can't return null here, because ensurePackAndDependencies throws for an unknown id.
    co_return folder + u'/' + manifest.find(packId)->entry;
}

QCoro::Task<void> AssetPackManager::ensurePackAndDependencies(const QString& packId, const AssetPackManifest& manifest,
                                                              QSet<QString>& visiting, const OnProgress& onProgress) {
    const AssetPack* const pack = manifest.find(packId);
    // An unknown id and an unsafe id get the same message.
    if (!pack || !isFolderName(packId)) {
        throw AssetPackException(QString::fromUtf8(asset_pack_texts::unknownPack) + packId);
    }
    // Only an id already on the current path counts as a cycle. A dependency shared by two packs
    // is reached twice, and the second visit finds it current.
    if (visiting.contains(packId)) {
        throw AssetPackException(QString::fromUtf8(asset_pack_texts::circularDependency) + packId);
    }
    visiting.insert(packId);
    for (const QString& dependency : pack->dependencies) {
        co_await ensurePackAndDependencies(dependency, manifest, visiting, onProgress);
    }
    // The id leaves the path once its dependencies are done, so diamonds aren't taken for cycles,
    // and dependencies are always installed before the pack itself.
    visiting.remove(packId);
    if (co_await isCurrent(packId, *pack)) {
        onProgress(packId, 1.0, QString::fromUtf8(asset_pack_texts::ready));
    } else {
        co_await downloadAndInstall(packId, *pack, manifest.sourceAddress, onProgress);
    }
}

}  // namespace mirabo::app

#include "asset_pack_manager.moc"
