/*
 * Starts the content server as a separate process on a temporary root holding one 100000-byte
 * pack, then checks it through an httplib client. The tests cover file serving below the upload
 * prefix, refused paths, faults configured with --fault switches (missing length, trickle,
 * injected status, dropped connection), token recording and the update check. The last test runs
 * the executable directly to check that a malformed fault is refused. Each test calls start
 * itself, so it can pass its own switches after SetUp has written the pack.
 */
#include "content_server_process.h"
#include "tool_run.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <httplib.h>

namespace {

// Must match the prefix the server routes files under.
constexpr auto uploadPath = "/resource/mirabo/assets/upload/";

class ContentServerTest : public testing::Test {
protected:
    // Each test gets its own temporary root with packs/p-1.zip filled with `body`.
    void SetUp() override {
        ASSERT_TRUE(QDir().mkpath(root.filePath(QStringLiteral("packs"))));
        QFile file(root.filePath(QStringLiteral("packs/p-1.zip")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(body);
    }
    // The read timeout bounds how long a trickled or stalled response may keep a test waiting.
    void start(const QStringList& arguments = {}) {
        server = std::make_unique<ContentServerProcess>(root.path(), arguments);
        ASSERT_TRUE(server->isListening());
        client = std::make_unique<httplib::Client>(server->origin().toStdString());
        client->set_read_timeout(10, 0);
    }
    static std::string packPath() { return std::string(uploadPath) + "packs/p-1.zip"; }

    QTemporaryDir root;
    const QByteArray body = QByteArray(100000, 'b');
    std::unique_ptr<ContentServerProcess> server;
    std::unique_ptr<httplib::Client> client;
};

}  // namespace

TEST_F(ContentServerTest, ServesFilesBelowTheUploadFolderOnly) {
    start();
    const auto answer = client->Get(packPath());
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, 200);
    EXPECT_EQ(answer->get_header_value("Content-Length"), "100000");
    EXPECT_EQ(answer->body, body.toStdString());
    // Each path is refused with 404: a missing file, a ".." segment (even though it resolves to
    // the real pack), an empty segment, and a folder.
    for (const char* path : {"packs/missing.zip", "packs/../packs/p-1.zip", "packs//p-1.zip", "packs"}) {
        const auto refused = client->Get(std::string(uploadPath) + path);
        ASSERT_TRUE(refused) << path;
        EXPECT_EQ(refused->status, 404) << path;
    }
}

TEST_F(ContentServerTest, PlaysTheFaultsOfAPath) {
    const QString pack = QString::fromStdString(packPath());
    const QString manifest = QString::fromLatin1(uploadPath) + QStringLiteral("manifest.json");
    QDir().mkpath(root.path());
    // Two faults on two paths: the pack loses its length and trickles, and the manifest, which
    // does not exist in the root, is answered with 503 before any file lookup.
    start({QStringLiteral("--fault"), pack + QStringLiteral(":no-length,trickle=30000/1"), QStringLiteral("--fault"),
           manifest + QStringLiteral(":status=503")});
    const auto unsized = client->Get(packPath());
    ASSERT_TRUE(unsized);
    EXPECT_FALSE(unsized->has_header("Content-Length"));
    // Without a length the body must still arrive complete.
    EXPECT_EQ(unsized->body, body.toStdString());
    const auto refused = client->Get(manifest.toStdString());
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->status, 503);
}

// With drop-after=1000 the client receives exactly 1000 bytes, and then the connection closes, so
// Get reports a failure.
TEST_F(ContentServerTest, DropsTheConnectionPartWay) {
    start({QStringLiteral("--fault"), QString::fromStdString(packPath()) + QStringLiteral(":drop-after=1000")});
    std::string received;
    const auto answer = client->Get(packPath(), [&](const char* data, size_t length) {
        received.append(data, length);
        return true;
    });
    EXPECT_FALSE(answer);
    EXPECT_EQ(received.size(), 1000u);
}

// Both posts are appended to the tokens file, one JSON line each, with the fields in the order
// sent. "+" is decoded as a space ("abc+def" becomes "abc def"), percent-encoded UTF-8 is decoded,
// and an empty user_name is kept.
TEST_F(ContentServerTest, RecordsTokensAndAnswersTheUpdateCheck) {
    const QString tokens = root.filePath(QStringLiteral("tokens.jsonl"));
    start({QStringLiteral("--tokens"), tokens, QStringLiteral("--update-version"), QStringLiteral("7")});
    for (const char* token : {"abc+def", "second"}) {
        const auto saved = client->Post("/resource/mirabo/api/save_fcm_token.php",
                                        std::string("fcm_token=") + token +
                                            "&device_name=PC%20%E1%80%80&platform=windows&phone_no=device_1&user_name=",
                                        "application/x-www-form-urlencoded; charset=utf-8");
        ASSERT_TRUE(saved);
        EXPECT_EQ(saved->status, 200);
        EXPECT_EQ(saved->get_header_value("Content-Type"), "application/json");
    }
    QFile file(tokens);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(file.readAll()),
              QStringLiteral("{\"fcm_token\":\"abc def\",\"device_name\":\"PC က\",\"platform\":\"windows\","
                             "\"phone_no\":\"device_1\",\"user_name\":\"\"}\n"
                             "{\"fcm_token\":\"second\",\"device_name\":\"PC က\",\"platform\":\"windows\","
                             "\"phone_no\":\"device_1\",\"user_name\":\"\"}\n"));
    // The answer carries the configured version 7, whatever version the client posts.
    const auto update = client->Post("/resource/mirabo/api/check_update.php", "version=1",
                                     "application/x-www-form-urlencoded");
    ASSERT_TRUE(update);
    EXPECT_EQ(update->status, 200);
    EXPECT_EQ(update->body, R"({"version":7})");
}

// Runs the executable directly because ContentServerProcess expects a listening server; a bad
// switch must end with exit code 64 before any listening.
TEST_F(ContentServerTest, RejectsAMalformedFault) {
    const ToolRun run = runTool(QStringLiteral(MIRABO_CONTENT_SERVER_EXE),
                                {QStringLiteral("--root"), root.path(), QStringLiteral("--port"), QStringLiteral("0"),
                                 QStringLiteral("--fault"), QStringLiteral("/x:explode")});
    EXPECT_EQ(run.exitCode, 64);
    EXPECT_TRUE(run.err.contains(QStringLiteral("unknown switch"))) << run.err.toStdString();
}
