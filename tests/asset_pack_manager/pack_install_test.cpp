/*
 * Tests installing asset packs from a local content server. It covers download progress reports,
 * the digest check and unpacking of only the pack's own folder. It also covers version records in
 * the settings store and recovery of the previous installation when a step fails or a run ended
 * midway. Each test publishes zips and a manifest through the fixture, starts the server and calls
 * ensure; newRun imitates a later program start over the same data folder. After every case the
 * work files under .downloads must be gone.
 */
#include "pack_server_fixture.h"

#include "http_wait.h"
#include "key_value_store.h"
#include "sha256_file.h"
#include "zip_unpack.h"

#include <QCoroTask>
#include <QDir>
#include <QFile>
#include <QFileInfo>

using mirabo::app::AssetPackException;
using namespace std::chrono_literals;
namespace texts = mirabo::app::asset_pack_texts;
using Json = nlohmann::ordered_json;
using Kind = TestZipEntry::Kind;

namespace {

// Reads a file's bytes, or gives "<missing>" when it can't be opened, so a check on an absent file
// fails with a readable value.
QByteArray contentOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

}  // namespace

TEST_F(PackServerTest, InstallsAPackThenFindsItCurrentInTheNextRun) {
    // The zip holds an explicit folder entry plus files in a nested subfolder, all under the
    // pack's own top folder.
    publishPack(QStringLiteral("lesson"), 4,
                {{"lesson/", {}, Kind::folder}, {"lesson/index.html", "<p>four</p>"}, {"lesson/a/b.txt", "b"}});
    writeManifest();
    startServer();
    const QString entry = ensure(QStringLiteral("lesson"));
    EXPECT_EQ(entry, contentFolder() + QStringLiteral("/lesson/index.html"));
    EXPECT_EQ(contentOf(entry), "<p>four</p>");
    EXPECT_EQ(contentOf(contentFolder() + QStringLiteral("/lesson/a/b.txt")), "b");
    EXPECT_EQ(versionRecord(QStringLiteral("lesson")), 4);
    expectNoWorkFilesOf(QStringLiteral("lesson"), 4);

    // The reports end with three fixed steps (verifying, preparing and ready), so everything
    // before them is download progress, and at least one such report is required.
    ASSERT_GE(reports.size(), 4u);
    const std::size_t downloads = reports.size() - 3;
    const qint64 size = QFileInfo(served.filePath(QStringLiteral("packs/lesson-4.zip"))).size();
    // Download reports stay within 0 to 0.95, and each message is the downloading text, a line
    // break, then the byte counts.
    for (std::size_t i = 0; i < downloads; ++i) {
        EXPECT_GE(reports[i].progress, 0.0);
        EXPECT_LE(reports[i].progress, 0.95);
        EXPECT_TRUE(reports[i].message.startsWith(QString::fromUtf8(texts::downloading) + u'\n'));
    }
    // The last download report shows the full total, the size in bytes divided by 1024 with one
    // decimal; for example, 2048 bytes give " / 2.0 KB".
    EXPECT_TRUE(reports[downloads - 1].message.endsWith(QStringLiteral(" / %1 KB").arg(size / 1024.0, 0, 'f', 1)));
    EXPECT_EQ(reports[downloads].progress, 0.96);
    EXPECT_EQ(reports[downloads].message, QString::fromUtf8(texts::verifying));
    EXPECT_EQ(reports[downloads + 1].progress, 0.98);
    EXPECT_EQ(reports[downloads + 1].message, QString::fromUtf8(texts::preparing));
    EXPECT_EQ(reports.back().progress, 1.0);
    EXPECT_EQ(reports.back().message, QString::fromUtf8(texts::ready));
    for (const Report& report : reports) {
        EXPECT_EQ(report.packId, u"lesson");
    }

    newRun();
    reports.clear();
    // In the next run the pack is current, so ensure reports ready at once and makes no second
    // request for the zip.
    EXPECT_EQ(ensure(QStringLiteral("lesson")), entry);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].progress, 1.0);
    EXPECT_EQ(reports[0].message, QString::fromUtf8(texts::ready));
    EXPECT_EQ(server->requestCount(packUrl(QStringLiteral("lesson"), 4)), 1);
}

TEST_F(PackServerTest, TheDigestIsComparedWithoutRegardToCase) {
    publishSimplePack(QStringLiteral("lesson"), 1);
    // The manifest gets the same digest in upper case, and the install must still succeed.
    packs["lesson"]["sha256"] = QString::fromStdString(packs["lesson"]["sha256"].get<std::string>()).toUpper().toStdString();
    writeManifest();
    startServer();
    EXPECT_EQ(contentOf(ensure(QStringLiteral("lesson"))), "<p>lesson</p>");
}

TEST_F(PackServerTest, StateDecidesWhetherAPackIsInstalledAgain) {
    publishSimplePack(QStringLiteral("lesson"), 2);
    publishPack(QStringLiteral("shared_assets"), 1, {{"shared_assets/index.html", "no picture"}});
    writeManifest();
    startServer();
    ensure(QStringLiteral("lesson"));
    ensure(QStringLiteral("shared_assets"));
    EXPECT_EQ(versionRecord(QStringLiteral("shared_assets")), 1);

    // An installed version above the manifest's is outdated: the manifest's version comes back.
    finish(mirabo::app::KeyValueStore(data.filePath(QStringLiteral("settings.json")))
                       .setInteger(mirabo::app::versionRecordKey(QStringLiteral("lesson")), 3));
    newRun();
    ensure(QStringLiteral("lesson"));
    // Reinstalling brings the record back down to the manifest's version.
    EXPECT_EQ(versionRecord(QStringLiteral("lesson")), 2);
    // A missing entry file makes the pack absent.
    ASSERT_TRUE(QFile::remove(contentFolder() + QStringLiteral("/lesson/index.html")));
    newRun();
    ensure(QStringLiteral("lesson"));
    // Three requests for lesson-2: the first install, the reinstall over the higher record, and
    // the reinstall after the entry file went missing.
    EXPECT_EQ(server->requestCount(packUrl(QStringLiteral("lesson"), 2)), 3);
    // Shared assets without their background picture are never current.
    newRun();
    ensure(QStringLiteral("shared_assets"));
    // Two requests: shared_assets is downloaded again in the new run, even though it was installed
    // with its record at version 1.
    EXPECT_EQ(server->requestCount(packUrl(QStringLiteral("shared_assets"), 1)), 2);
}

TEST_F(PackServerTest, ReinstallingReplacesTheWholeFolderAndInstallsOnlyThePacksFolder) {
    publishPack(QStringLiteral("lesson"), 1, {{"lesson/index.html", "one"}, {"lesson/stale.txt", "old"}});
    writeManifest();
    startServer();
    ensure(QStringLiteral("lesson"));
    // The new zip adds files outside the pack's folder and paths that climb out with "..", which
    // must not be written anywhere.
    publishPack(QStringLiteral("lesson"), 2,
                {{"lesson/index.html", "two"},
                 {"other/extra.txt", "not installed"},
                 {"../escape.txt", "skipped"},
                 {"lesson/../../../escape.txt", "skipped"}});
    writeManifest();
    newRun();
    ensure(QStringLiteral("lesson"));
    EXPECT_EQ(contentOf(contentFolder() + QStringLiteral("/lesson/index.html")), "two");
    // stale.txt was only in version 1, so its absence shows the old folder is replaced rather than
    // merged.
    EXPECT_FALSE(QFileInfo::exists(contentFolder() + QStringLiteral("/lesson/stale.txt")));
    EXPECT_FALSE(QFileInfo::exists(contentFolder() + QStringLiteral("/other")));
    // Neither the work folder nor the content folder receives the escaping entries.
    EXPECT_FALSE(QFileInfo::exists(contentFolder() + QStringLiteral("/.downloads/escape.txt")));
    EXPECT_FALSE(QFileInfo::exists(contentFolder() + QStringLiteral("/escape.txt")));
    EXPECT_EQ(versionRecord(QStringLiteral("lesson")), 2);
    expectNoWorkFilesOf(QStringLiteral("lesson"), 2);
}

TEST_F(PackServerTest, AnInstallationEndedAfterMovingTheOldFolderAsideIsRepaired) {
    publishSimplePack(QStringLiteral("lesson"), 1, {}, "one");
    writeManifest();
    startServer();
    ensure(QStringLiteral("lesson"));
    // As if the program had ended right after moving the live folder to the backup folder.
    ASSERT_TRUE(QDir().rename(contentFolder() + QStringLiteral("/lesson"),
                              contentFolder() + QStringLiteral("/.downloads/lesson-old")));
    publishSimplePack(QStringLiteral("lesson"), 2, {}, "two");
    writeManifest();
    newRun();
    // The next install copes with the leftover backup: version two ends up installed and the
    // backup is gone.
    EXPECT_EQ(contentOf(ensure(QStringLiteral("lesson"))), "two");
    expectNoWorkFilesOf(QStringLiteral("lesson"), 2);
}

namespace {

struct FailureCase {
    const char* name;
    const char* fault;          // switches of the content server for the pack's path, or empty
    const char* userMessage;    // the AssetPackException's message; null: an HTTP failure
    // By default the new version's zip holds just the entry file, so only the fault or changes
    // make the install fail.
    std::vector<TestZipEntry> zip = {{"lesson/index.html", "two"}};
    // Keys merged over the published pack's manifest entry, such as a url or digest that doesn't
    // match the zip.
    Json changes = {};
};

class InstallFailureTest : public PackServerTest, public testing::WithParamInterface<FailureCase> {};

}  // namespace

TEST_P(InstallFailureTest, LeavesThePreviousInstallationAndNoWorkFiles) {
    const FailureCase& c = GetParam();
    // Version one is installed first, so each failure can be checked against a previous
    // installation that must survive.
    publishSimplePack(QStringLiteral("lesson"), 1, {}, "one");
    writeManifest();
    startServer();
    ensure(QStringLiteral("lesson"));
    server->stop();

    publishPack(QStringLiteral("lesson"), 2, c.zip, {}, c.changes);
    writeManifest();
    // The fault switches are attached to the new zip's path only, so the manifest still loads
    // normally.
    startServer(*c.fault ? QStringList{packUrl(QStringLiteral("lesson"), 2) + u':' + QLatin1String(c.fault)}
                         : QStringList{});
    // Short limits for the manifest, the response head and each body piece let the stalled cases
    // fail within the test.
    newRun(300ms);
    // A null userMessage means the failure must surface as an HttpError rather than as an
    // AssetPackException.
    if (c.userMessage) {
        try {
            ensure(QStringLiteral("lesson"));
            ADD_FAILURE() << "installed";
        } catch (const AssetPackException& error) {
            EXPECT_EQ(error.message(), QString::fromUtf8(c.userMessage));
        }
    } else {
        EXPECT_THROW(ensure(QStringLiteral("lesson")), mirabo::app::HttpError);
    }
    EXPECT_EQ(contentOf(contentFolder() + QStringLiteral("/lesson/index.html")), "one");
    EXPECT_EQ(versionRecord(QStringLiteral("lesson")), 1);
    expectNoWorkFilesOf(QStringLiteral("lesson"), 2);
}

// NotFound points the pack at a file never published, and DigestMismatch gives a digest of 64
// zeros. WrongTopFolder puts the files under lessons/ instead of lesson/, and EntryMissing lacks
// lesson/index.html. The last three cases fail on the network side and expect HttpError.
INSTANTIATE_TEST_SUITE_P(
    Failures, InstallFailureTest,
    testing::Values(
        FailureCase{"NotFound", "", texts::downloadRefused, {{"lesson/index.html", "two"}}, {{"url", "packs/gone.zip"}}},
        FailureCase{"Unavailable", "status=503", texts::downloadRefused},
        FailureCase{"DigestMismatch", "", texts::digestMismatch, {{"lesson/index.html", "two"}},
                    {{"sha256", std::string(64, '0')}}},
        FailureCase{"WrongTopFolder", "", texts::packUnreadable, {{"lessons/index.html", "two"}}},
        FailureCase{"EntryMissing", "", texts::packUnreadable, {{"lesson/start.html", "two"}}},
        FailureCase{"StalledHead", "stall=60", nullptr},
        FailureCase{"StalledBody", "stall-body=60", nullptr},
        FailureCase{"ConnectionDropped", "drop-after=10", nullptr}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(PackServerTest, AFileThatIsNoZipFileFailsWithTheReadersError) {
    publishSimplePack(QStringLiteral("lesson"), 1);
    QFile garbage(served.filePath(QStringLiteral("packs/garbage.zip")));
    ASSERT_TRUE(garbage.open(QIODevice::WriteOnly));
    garbage.write("this is no zip file");
    garbage.close();
    packs["lesson"]["url"] = "packs/garbage.zip";
    // The digest is taken from the garbage file itself, so the digest check passes and the zip
    // reader is what fails.
    packs["lesson"]["sha256"] = mirabo::app::sha256OfFile(garbage.fileName()).toStdString();
    writeManifest();
    startServer();
    EXPECT_THROW(ensure(QStringLiteral("lesson")), mirabo::app::ZipError);
    // No version record is written for a pack that never unpacked.
    EXPECT_FALSE(versionRecord(QStringLiteral("lesson")));
    expectNoWorkFilesOf(QStringLiteral("lesson"), 1);
}

namespace {

struct LengthCase {
    const char* name;
    Json size;  // the manifest's "size"; discarded: absent
    double lastFraction;
    const char* lastTotal;
};

class UnknownLengthTest : public PackServerTest, public testing::WithParamInterface<LengthCase> {};

}  // namespace

TEST_P(UnknownLengthTest, TheManifestsSizeStandsInForTheContentLength) {
    const LengthCase& c = GetParam();
    publishPack(QStringLiteral("lesson"), 1, {{"lesson/index.html", QByteArray(40000, 'x')}});
    // The zip's real byte size, read before the case changes the manifest's size.
    const qint64 fileSize = packs["lesson"]["size"].get<qint64>();
    if (c.size.is_discarded()) {
        packs["lesson"].erase("size");
    } else {
        // A string in the case, here "file size", means the manifest should carry the zip's real
        // size.
        packs["lesson"]["size"] = c.size.is_string() ? Json(fileSize) : c.size;
    }
    writeManifest();
    // The no-length switch leaves the server's answer without a length, so only the manifest's
    // size can tell the total.
    startServer({packUrl(QStringLiteral("lesson"), 1) + QStringLiteral(":no-length,trickle=64/0")});
    ensure(QStringLiteral("lesson"));
    ASSERT_GT(reports.size(), 3u);
    // The last three reports are verifying, preparing and ready, so the fourth from the end is the
    // final download report.
    const Report& lastDownload = reports[reports.size() - 4];
    EXPECT_DOUBLE_EQ(lastDownload.progress, c.lastFraction);
    EXPECT_TRUE(lastDownload.message.endsWith(QLatin1String(c.lastTotal))) << lastDownload.message.toStdString();
    // Without a usable size, every download report must stay at zero.
    if (c.lastFraction == 0.0) {
        for (std::size_t i = 0; i + 3 < reports.size(); ++i) {
            EXPECT_EQ(reports[i].progress, 0.0);
        }
    }
}

// With a size of 100 the last report reaches the 0.95 ceiling and shows the total as 100 / 1024 ≈
// 0.098, printed as 0.1 KB. Absent and null sizes leave the total as "?".
INSTANTIATE_TEST_SUITE_P(
    Sizes, UnknownLengthTest,
    testing::Values(LengthCase{"SizeAbsent", Json(Json::value_t::discarded), 0.0, " / ?"},
                    LengthCase{"SizeNull", nullptr, 0.0, " / ?"},
                    LengthCase{"SizeTooSmall", 100, 0.95, " / 0.1 KB"},
                    LengthCase{"SizeExact", "file size", 0.95, " KB"}),
    [](const auto& param) { return std::string(param.param.name); });
