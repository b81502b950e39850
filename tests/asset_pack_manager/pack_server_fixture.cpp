/*
 * Implements the pack server fixture's helpers. They publish zips into the served folder and
 * record their manifest entries in packs, write that manifest, and start the content server
 * process with optional faults. newRun builds a fresh AssetPackManager over the test's data folder
 * for each simulated run. The checking helpers reopen the settings store and inspect the content
 * folder on each call, so they see what the manager has written so far.
 */
#include "pack_server_fixture.h"

#include "key_value_store.h"
#include "sha256_file.h"

#include <QCoroTask>
#include <QDir>
#include <QFile>
#include <QFileInfo>

using Json = nlohmann::ordered_json;

// The path the server serves a published zip under, used for request counts and fault switches; it
// mirrors the relative path that publishPack writes.
QString PackServerTest::packUrl(const QString& id, qint64 version) const {
    return QStringLiteral("/resource/mirabo/assets/upload/packs/%1-%2.zip").arg(id).arg(version);
}

void PackServerTest::publishPack(const QString& id, qint64 version, const std::vector<TestZipEntry>& entries,
                                 const QStringList& dependencies, const Json& changes) {
    // Zips are named id-version, so each version of a pack gets its own file, as in lesson-2.zip.
    const QString relative = QStringLiteral("packs/%1-%2.zip").arg(id).arg(version);
    ASSERT_TRUE(QDir().mkpath(served.filePath(QStringLiteral("packs"))));
    writeTestZip(served.filePath(relative), entries);
    // Digest and size are computed from the zip just written, so an untouched entry always matches
    // its file.
    Json pack{{"version", version},
              {"url", relative.toStdString()},
              {"sha256", mirabo::app::sha256OfFile(served.filePath(relative)).toStdString()},
              {"size", QFileInfo(served.filePath(relative)).size()},
              {"entry", (id + QStringLiteral("/index.html")).toStdString()},
              {"dependencies", Json::array()}};
    for (const QString& dependency : dependencies) {
        pack["dependencies"].push_back(dependency.toStdString());
    }
    // changes is merged last and overwrites any of the keys above; a non-object value, such as the
    // default, changes nothing.
    if (changes.is_object()) {
        pack.update(changes);
    }
    // Publishing the same id again replaces its entry, so only the latest version appears in the
    // next manifest.
    packs[id.toStdString()] = pack;
}

void PackServerTest::publishSimplePack(const QString& id, qint64 version, const QStringList& dependencies,
                                       const QByteArray& content) {
    publishPack(id, version, {{id + QStringLiteral("/index.html"), content}}, dependencies);
}

void PackServerTest::writeManifest(const QByteArray& document) {
    QFile file(served.filePath(QStringLiteral("manifest.json")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // An empty document means packs is written indented by two spaces; any other bytes are written
    // as they are.
    file.write(document.isEmpty() ? QByteArray::fromStdString(Json{{"packs", packs}}.dump(2)) : document);
}

void PackServerTest::startServer(const QStringList& faults) {
    QStringList arguments;
    for (const QString& fault : faults) {
        // Each fault becomes its own --fault argument, in the form path:switches.
        arguments << QStringLiteral("--fault") << fault;
    }
    server = std::make_unique<ContentServerProcess>(served.path(), arguments);
    // A server that fails to listen stops the test here.
    ASSERT_TRUE(server->isListening());
}

mirabo::app::AssetPackManager& PackServerTest::newRun(std::chrono::milliseconds limit) {
    mirabo::app::AssetPackManagerSettings settings;
    settings.dataDirectory = data.path();
    // Without a server the address points at a port that nothing listens on.
    settings.manifestAddress =
        QUrl((server ? server->origin() : QStringLiteral("http://127.0.0.1:9")) + QLatin1String(manifestPath));
    // One limit governs the manifest load, the wait for a response head and each body piece.
    settings.manifestLimit = limit;
    settings.responseHeadLimit = limit;
    settings.bodyPieceLimit = limit;
    // Replacing manager drops the previous run's manager, so in-memory state does not carry over,
    // only what is on disk.
    manager = std::make_unique<mirabo::app::AssetPackManager>(settings);
    return *manager;
}

QString PackServerTest::ensure(const QString& packId) {
    // A run is created on first use, so a test may call ensure without calling newRun.
    if (!manager) {
        newRun();
    }
    // Every progress report is appended to reports, which tests clear between runs.
    return finish(manager->ensurePack(packId, [this](const QString& id, double progress, const QString& text) {
        reports.push_back({id, progress, text});
    }));
}

// Opens the settings file anew on each call, so the value read is what is on disk now.
std::optional<qint64> PackServerTest::versionRecord(const QString& id) const {
    return mirabo::app::KeyValueStore(data.filePath(QStringLiteral("settings.json")))
        .integer(mirabo::app::versionRecordKey(id));
}

std::optional<QString> PackServerTest::cachedManifest() const {
    return mirabo::app::KeyValueStore(data.filePath(QStringLiteral("settings.json")))
        .text(QStringLiteral("asset_pack_manifest_cache_v1"));
}

void PackServerTest::expectNoWorkFilesOf(const QString& id, qint64 version) const {
    // The work paths are the partial download and the staging folder for that version, plus the
    // id-old backup of the live folder.
    const QString work = contentFolder() + QStringLiteral("/.downloads/%1-%2").arg(id).arg(version);
    EXPECT_FALSE(QFileInfo::exists(work + QStringLiteral(".zip.part")));
    EXPECT_FALSE(QFileInfo::exists(work + QStringLiteral("-staging")));
    EXPECT_FALSE(QFileInfo::exists(contentFolder() + QStringLiteral("/.downloads/%1-old").arg(id)));
}
