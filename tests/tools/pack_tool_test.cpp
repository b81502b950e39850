/*
 * Runs the pack tool on the sample sources and checks that its output is reproducible and
 * consistent. Two builds into separate folders must contain the same files with the same bytes.
 * The manifest must list each pack with a url, sha256, size and entry matching its zip. Each zip
 * must unpack to one top folder named by the pack id, without the pack.json description. A source
 * whose entry file is missing must make the tool fail.
 */
#include "sha256_file.h"
#include "tool_run.h"
#include "zip_unpack.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

// Gives an empty array when the file cannot be opened.
QByteArray contentOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Paths relative to `folder`, hidden files included, sorted so two trees compare as plain lists.
QStringList filesBelow(const QString& folder) {
    QStringList files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        files.append(QDir(folder).relativeFilePath(it.next()));
    }
    files.sort();
    return files;
}

}  // namespace

TEST(PackToolTest, BuildsTheSamplePacksByteIdenticallyWithOneTopFolderEach) {
    QTemporaryDir first;
    QTemporaryDir second;
    ASSERT_EQ(runTool(QStringLiteral(MIRABO_PACK_EXE), {QStringLiteral(MIRABO_SAMPLE_SOURCES), first.path()}).exitCode, 0);
    ASSERT_EQ(runTool(QStringLiteral(MIRABO_PACK_EXE), {QStringLiteral(MIRABO_SAMPLE_SOURCES), second.path()}).exitCode, 0);
    const QStringList files = filesBelow(first.path());
    // The file sets must match before contents are compared pairwise.
    ASSERT_EQ(files, filesBelow(second.path()));
    for (const QString& file : files) {
        EXPECT_EQ(contentOf(first.filePath(file)), contentOf(second.filePath(file))) << file.toStdString();
    }

    // ordered_json keeps the manifest's key order, so `ids` records the order the tool writes the
    // packs in.
    const auto manifest = nlohmann::ordered_json::parse(contentOf(first.filePath(QStringLiteral("manifest.json"))).toStdString());
    std::vector<std::string> ids;
    for (const auto& [id, pack] : manifest["packs"].items()) {
        ids.push_back(id);
        // The url is relative to the output folder.
        const QString zip = first.filePath(QString::fromStdString(pack["url"].get<std::string>()));
        EXPECT_EQ(pack["sha256"].get<std::string>(), mirabo::app::sha256OfFile(zip).toStdString());
        EXPECT_EQ(pack["size"].get<qint64>(), QFileInfo(zip).size());
        EXPECT_EQ(pack["entry"].get<std::string>(), id + "/index.html");
        QTemporaryDir unpacked;
        mirabo::app::unpackZip(zip, unpacked.path());
        EXPECT_EQ(QDir(unpacked.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                  QStringList{QString::fromStdString(id)});
        // pack.json describes the source and must not be shipped inside the zip.
        EXPECT_FALSE(QFileInfo::exists(unpacked.filePath(QString::fromStdString(id) + QStringLiteral("/pack.json"))));
        // Every pack other than shared_assets depends exactly on shared_assets.
        if (id != "shared_assets") {
            EXPECT_EQ(pack["dependencies"], nlohmann::ordered_json::array({"shared_assets"}));
        } else {
            EXPECT_TRUE(QFileInfo(unpacked.filePath(QStringLiteral("shared_assets/bg.gif"))).isFile());
            EXPECT_TRUE(QFileInfo(unpacked.filePath(QStringLiteral("shared_assets/bgmusic.mp3"))).isFile());
        }
    }
    EXPECT_EQ(ids, (std::vector<std::string>{"coloring", "flashcards", "learning", "poster", "quiz_game",
                                             "shared_assets", "songs", "stories", "writing"}));
}

// The description names index.html, but the folder has no such file, so the tool must exit with 1
// and name the missing file.
TEST(PackToolTest, RefusesAPackWhoseEntryIsMissing) {
    QTemporaryDir sources;
    QTemporaryDir out;
    ASSERT_TRUE(QDir().mkpath(sources.filePath(QStringLiteral("broken"))));
    QFile description(sources.filePath(QStringLiteral("broken/pack.json")));
    ASSERT_TRUE(description.open(QIODevice::WriteOnly));
    description.write(R"({"version": 1, "entry": "index.html"})");
    description.close();
    const ToolRun run = runTool(QStringLiteral(MIRABO_PACK_EXE), {sources.path(), out.path()});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.contains(QStringLiteral("index.html is missing"))) << run.err.toStdString();
}
