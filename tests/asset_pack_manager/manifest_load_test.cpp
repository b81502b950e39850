/*
 * Tests how the asset pack manager gets its manifest from the content server and the copy it
 * caches in the settings store. Failed loads are not remembered, and a good server answer is
 * stored compactly and replaces a damaged copy. Overlapping loads share one request, and the
 * cached copy serves when the server's answer is unusable or the network is gone. Each newRun
 * builds a fresh manager over the same data folder, as a new program start would.
 */
#include "pack_server_fixture.h"

#include "http_wait.h"
#include "key_value_store.h"

#include <QCoroTask>

using mirabo::app::AssetPackException;
using Json = nlohmann::ordered_json;

namespace {

const QString internetMessage = QString::fromUtf8(mirabo::app::asset_pack_texts::manifestUnavailable);

// Turns a load into a comparable string: the exception's user message, or "<loaded>" when the load
// succeeds.
QString loadFailure(mirabo::app::AssetPackManager& manager) {
    try {
        finish(manager.loadManifest());
    } catch (const AssetPackException& error) {
        return error.message();
    }
    return QStringLiteral("<loaded>");
}

}  // namespace

TEST_F(PackServerTest, WithoutCopyOrServerTheLoadFailsAndTheNextRequestAsksAgain) {
    // No server has been started, so newRun aims at a port nothing listens on, and with no cached
    // copy the user sees the manifest-unavailable text.
    EXPECT_EQ(loadFailure(newRun()), internetMessage);

    writeManifest("{}");
    startServer({QString::fromLatin1(manifestPath) + QStringLiteral(":status=503")});
    auto& run = newRun();
    EXPECT_EQ(loadFailure(run), internetMessage);
    // The second load on the same manager asks the server again, so a failed load is not kept; the
    // count of 2 below proves it.
    EXPECT_EQ(loadFailure(run), internetMessage);
    EXPECT_EQ(server->requestCount(QString::fromLatin1(manifestPath)), 2);
    EXPECT_FALSE(cachedManifest());
}

TEST_F(PackServerTest, TheServersManifestIsCachedCompactInOrderAndReplacesADamagedCopy) {
    {
        mirabo::app::KeyValueStore store(data.filePath(QStringLiteral("settings.json")));
        finish(store.setText(QStringLiteral("asset_pack_manifest_cache_v1"), QStringLiteral("{not json")));
    }
    publishSimplePack(QStringLiteral("zeta"), 1);
    publishSimplePack(QStringLiteral("alpha"), 2);
    // The manifest is written indented by two spaces, so the cached text can only equal the
    // compact dump if the manager re-serialises it.
    writeManifest();  // indented
    startServer();
    const auto manifest = finish(newRun().loadManifest());
    ASSERT_EQ(manifest.packs.size(), 2u);
    // zeta was published before alpha and stays first, so pack order follows the document, not the
    // alphabet.
    EXPECT_EQ(manifest.packs[0].first, u"zeta");
    EXPECT_EQ(manifest.sourceAddress.path(), QLatin1String(manifestPath));
    EXPECT_EQ(cachedManifest(), QString::fromStdString(Json{{"packs", packs}}.dump()));
}

TEST_F(PackServerTest, OverlappingLoadsShareOneRequest) {
    publishSimplePack(QStringLiteral("lesson"), 1);
    writeManifest();
    startServer();
    auto& run = newRun();
    // Both tasks are created before either is finished, so the second starts while the first's
    // request is still pending.
    auto first = run.loadManifest();
    auto second = run.loadManifest();
    EXPECT_EQ(finish(std::move(second)).packs.size(), 1u);
    EXPECT_EQ(finish(std::move(first)).packs.size(), 1u);
    EXPECT_EQ(finish(run.loadManifest()).packs.size(), 1u);
    // One request in total: the overlapping pair shared it, and the third load after both had
    // finished did not ask again.
    EXPECT_EQ(server->requestCount(QString::fromLatin1(manifestPath)), 1);
}

// A server answer that can't be used never replaces the stored copy, and the stored copy serves.
class BadServerManifestTest : public PackServerTest,
                              public testing::WithParamInterface<std::pair<const char*, QByteArray>> {};

TEST_P(BadServerManifestTest, TheCachedManifestIsUsedAndKept) {
    publishSimplePack(QStringLiteral("lesson"), 1);
    writeManifest();
    startServer();
    // This first run fetches the good manifest, installs the pack and caches the manifest.
    ensure(QStringLiteral("lesson"));
    const auto cached = cachedManifest();
    ASSERT_TRUE(cached);
    server->stop();

    const QByteArray& answer = GetParam().second;
    // An empty answer makes the server reply 404 for the manifest; any other answer is served as
    // the manifest body.
    if (answer.isEmpty()) {
        startServer({QString::fromLatin1(manifestPath) + QStringLiteral(":status=404")});
    } else {
        writeManifest(answer);
        startServer();
    }
    newRun();
    reports.clear();
    // The pack is found current through the cached manifest, so only the single ready report
    // appears and nothing is downloaded.
    EXPECT_EQ(ensure(QStringLiteral("lesson")), contentFolder() + QStringLiteral("/lesson/index.html"));
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].progress, 1.0);
    EXPECT_EQ(cachedManifest(), cached);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, BadServerManifestTest,
    testing::Values(std::pair{"NotFound", QByteArray()}, std::pair{"PacksMissing", QByteArray(R"({"other": {}})")},
                    std::pair{"PacksArray", QByteArray(R"({"packs": []})")},
                    std::pair{"NotJson", QByteArray(R"({"packs": {)")},
                    std::pair{"NotUtf8", QByteArray("{\"packs\": {}, \"x\": \"\xff\xfe\"}")},
                    std::pair{"BadPack", QByteArray(R"({"packs": {"lesson": {"version": "2"}}})")}),
    [](const auto& param) { return std::string(param.param.first); });

TEST_F(PackServerTest, WithACachedCopyAndNoNetworkCurrentPacksResolveAndOutdatedOnesFailUnwrapped) {
    publishSimplePack(QStringLiteral("lesson"), 1);
    publishSimplePack(QStringLiteral("later"), 1);
    writeManifest();
    startServer();
    ensure(QStringLiteral("lesson"));
    server->stop();

    // The server is stopped but its object is kept, so newRun still aims at its old origin, where
    // nothing listens now.
    newRun();
    reports.clear();
    EXPECT_EQ(ensure(QStringLiteral("lesson")), contentFolder() + QStringLiteral("/lesson/index.html"));
    ASSERT_EQ(reports.size(), 1u);
    // later was never installed and needs a download, so the network error surfaces as HttpError
    // rather than as an AssetPackException.
    EXPECT_THROW(ensure(QStringLiteral("later")), mirabo::app::HttpError);
    expectNoWorkFilesOf(QStringLiteral("later"), 1);
}
