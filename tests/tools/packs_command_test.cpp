/*
 * Builds the sample packs, serves them with the content server and runs the packs command against
 * a temporary data folder. MIRABO_CONTENT_SERVER is set to the server's origin for each run. The
 * first test installs every pack, checks the output lines, runs again with everything installed,
 * runs once more with the server stopped, and then reads the status table. The second test checks
 * the exit codes: 2 for an unknown pack, 1 for a dropped download and 64 for a usage error.
 */
#include "content_server_process.h"
#include "tool_run.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

namespace {

// The sample packs built and served, and a data folder to provision.
class PacksCommandTest : public testing::Test {
protected:
    void SetUp() override {
        // Builds into `served` afresh for every test, then serves that folder.
        ASSERT_EQ(runTool(QStringLiteral(MIRABO_PACK_EXE), {QStringLiteral(MIRABO_SAMPLE_SOURCES), served.path()}).exitCode,
                  0);
        server = std::make_unique<ContentServerProcess>(served.path());
        ASSERT_TRUE(server->isListening());
    }
    // Takes the arguments by value so it can append --data-dir; all runs in a test share one data
    // folder, which is what lets later runs find earlier installs. The origin is read on each
    // call, so a replaced server is picked up.
    ToolRun packs(QStringList arguments) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("MIRABO_CONTENT_SERVER"), server->origin());
        return runTool(QStringLiteral(MIRABO_PACKS_EXE), arguments << QStringLiteral("--data-dir") << data.path(),
                       environment);
    }
    // Collects the paths of "entry\t" lines; mid(6) strips that six-character prefix.
    QStringList entries(const ToolRun& run) const {
        QStringList found;
        for (const QString& line : run.outLines()) {
            if (line.startsWith(QStringLiteral("entry\t"))) {
                found.append(line.mid(6));
            }
        }
        return found;
    }

    QTemporaryDir served;
    QTemporaryDir data;
    std::unique_ptr<ContentServerProcess> server;
};

}  // namespace

TEST_F(PacksCommandTest, ProvisionsEveryPackForOfflineUse) {
    const ToolRun first = packs({QStringLiteral("ensure"), QStringLiteral("--all")});
    ASSERT_EQ(first.exitCode, 0) << first.err.toStdString();
    const QStringList expected = {"coloring", "flashcards", "learning", "poster", "quiz_game", "shared_assets",
                                  "songs", "stories", "writing"};
    QStringList paths;
    for (const QString& id : expected) {
        paths.append(data.path() + QStringLiteral("/mirabo_content/") + id + QStringLiteral("/index.html"));
    }
    // One entry per pack in id order, each below mirabo_content in the data folder.
    EXPECT_EQ(entries(first), paths);
    // Progress lines: pack, two decimals, and the message on one line.
    EXPECT_TRUE(first.outLines().contains(QStringLiteral("shared_assets\t0.96\tဖိုင်လေးတွေ ပြည့်စုံမှန်ကန်မှု စစ်နေပါတယ်…")));
    // A line break inside a message is printed as a literal backslash-n, which keeps each progress
    // report on one line.
    EXPECT_TRUE(first.out.contains(QStringLiteral("ယူနေပါတယ်…\\n")));

    // Everything is already installed, so every progress line must report 1.00.
    const ToolRun second = packs({QStringLiteral("ensure"), QStringLiteral("--all")});
    ASSERT_EQ(second.exitCode, 0);
    for (const QString& line : second.outLines()) {
        EXPECT_TRUE(line.startsWith(QStringLiteral("entry\t")) || line.section(u'\t', 1, 1) == u"1.00")
            << line.toStdString();
    }

    // With the server stopped, the installed packs must still yield the same entries.
    server->stop();
    const ToolRun offline = packs({QStringLiteral("ensure"), QStringLiteral("--all")});
    ASSERT_EQ(offline.exitCode, 0) << offline.err.toStdString();
    EXPECT_EQ(entries(offline), paths);
    const ToolRun status = packs({QStringLiteral("status")});
    EXPECT_EQ(status.exitCode, 0);
    EXPECT_EQ(status.outLines().value(0), QStringLiteral("pack\tinstalled\tmanifest\tstate"));
    // The back-reference \1 requires the installed version to equal the manifest version, with
    // state "current".
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^coloring\t(\\d+)\t\\1\tcurrent$")).match(status.outLines().value(1)).hasMatch())
        << status.out.toStdString();
}

TEST_F(PacksCommandTest, ExitsWithTwoForAMessageAndOneForOtherFailures) {
    const ToolRun unknown = packs({QStringLiteral("ensure"), QStringLiteral("nothing")});
    EXPECT_EQ(unknown.exitCode, 2);
    EXPECT_EQ(unknown.err, QStringLiteral("Unknown asset pack: nothing\n")) << unknown.err.toStdString();

    QFile manifestFile(served.filePath(QStringLiteral("manifest.json")));
    ASSERT_TRUE(manifestFile.open(QIODevice::ReadOnly));
    const auto manifest = nlohmann::ordered_json::parse(manifestFile.readAll().toStdString());
    // The songs zip's url comes from the manifest, so the fault targets that pack alone.
    const QString songs = QStringLiteral("/resource/mirabo/assets/upload/") +
        QString::fromStdString(manifest["packs"]["songs"]["url"].get<std::string>());
    // Replacing the pointer stops the first server process and starts one with the fault.
    server = std::make_unique<ContentServerProcess>(
        served.path(), QStringList{QStringLiteral("--fault"), songs + QStringLiteral(":drop-after=10")});
    const ToolRun dropped = packs({QStringLiteral("ensure"), QStringLiteral("songs")});
    EXPECT_EQ(dropped.exitCode, 1);
    EXPECT_TRUE(dropped.err.startsWith(QStringLiteral("mirabo-packs: "))) << dropped.err.toStdString();

    // ensure without a pack name is a usage error.
    const ToolRun usage = packs({QStringLiteral("ensure")});
    EXPECT_EQ(usage.exitCode, 64);
}
