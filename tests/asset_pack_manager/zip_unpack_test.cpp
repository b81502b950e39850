/*
 * Tests unpackZip by writing small archives with writeTestZip and unpacking them into a fresh
 * staging folder, checking what lands inside it and, for names that climb out, beside it: files
 * and folders, escaping names and link targets, links made earlier in the same archive, and a file
 * that is no ZIP.
 */
#include "file_ops.h"
#include "test_zip.h"
#include "zip_unpack.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using mirabo::app::unpackZip;
using Kind = TestZipEntry::Kind;

namespace {

QByteArray contentOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

class ZipUnpackTest : public testing::Test {
protected:
    void SetUp() override {
        // The staging folder sits inside "work", so an entry that climbs one level would land in
        // "work", where the escape tests look.
        target = dir.filePath(QStringLiteral("work/staging"));
        ASSERT_TRUE(QDir().mkpath(target));
    }
    void unpack(const std::vector<TestZipEntry>& entries) {
        writeTestZip(dir.filePath(QStringLiteral("pack.zip")), entries);
        unpackZip(dir.filePath(QStringLiteral("pack.zip")), target);
    }
    QString inTarget(const QString& relative) const { return target + u'/' + relative; }

    QTemporaryDir dir;
    QString target;
};

}  // namespace

TEST_F(ZipUnpackTest, WritesFilesAndCreatesTheirFoldersButNotEmptyFolders) {
    const QByteArray large(300000, 'z');  // several read blocks
    // The duplicate "p/index.html" is replaced in the archive itself, since writeTestZip adds with
    // overwrite; the empty folder entry holds no file, so no folder is made for it.
    unpack({{"p/", {}, Kind::folder},
            {"p/empty/", {}, Kind::folder},
            {"p/index.html", "<p>hi</p>"},
            {"p/deep/er/large.bin", large},
            {"p/index.html", "replaced"}});
    EXPECT_EQ(contentOf(inTarget("p/index.html")), "replaced");
    EXPECT_EQ(contentOf(inTarget("p/deep/er/large.bin")), large);
    EXPECT_TRUE(QFileInfo(inTarget("p")).isDir());
    EXPECT_FALSE(QFileInfo::exists(inTarget("p/empty")));
}

TEST_F(ZipUnpackTest, SkipsNamesThatClimbOutButKeepsTheRest) {
    unpack({{"p/index.html", "ok"},
            {"../outside.txt", "evil"},
            {"p/../../escaped.txt", "evil"},
            {"p/../inside.txt", "fine"},
            {"/rooted.txt", "rooted"}});
    EXPECT_EQ(contentOf(inTarget("p/index.html")), "ok");
    // "p/../inside.txt" normalises to "inside.txt" within the staging folder, so it is kept.
    EXPECT_EQ(contentOf(inTarget("inside.txt")), "fine");
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("work/outside.txt"))));
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("work/escaped.txt"))));
    // A leading "/" is joined below the target, not taken from the root of the disk.
    EXPECT_EQ(contentOf(inTarget("rooted.txt")), "rooted");
}

TEST_F(ZipUnpackTest, KeepsLinksThatStayInsideAndSkipsTheOthers) {
    unpack({{"p/sub/file.txt", "data"},
            {"p/inside", "sub/file.txt", Kind::symlink},
            {"p/sub/sibling", "../sub/file.txt", Kind::symlink},
            {"p/up", "../../..", Kind::symlink},
            {"p/absolute", "/etc/passwd", Kind::symlink},
            {"p/root", "..", Kind::symlink}});
    // "p/sub/sibling" is resolved from its own folder "p/sub", giving "p/sub/file.txt"; "p/root"
    // is resolved from "p", giving the staging folder itself, and is skipped like the targets
    // above it.
    EXPECT_TRUE(QFileInfo(inTarget("p/inside")).isSymLink());
    EXPECT_EQ(contentOf(inTarget("p/inside")), "data");
    EXPECT_EQ(contentOf(inTarget("p/sub/sibling")), "data");
    for (const char* skipped : {"p/up", "p/absolute", "p/root"}) {
        const QFileInfo info(inTarget(skipped));
        // exists() follows a link, so a dangling link would pass it; isSymLink catches a link
        // whatever it points at.
        EXPECT_FALSE(info.exists() || info.isSymLink()) << skipped;
    }
}

TEST_F(ZipUnpackTest, NeverWritesThroughALinkItMade) {
    // "p/d/up" points at "p" (inside). An entry below it would be created in "p" while its
    // target was judged from "p/d/up": "../.." from "p" leaves the target folder.
    unpack({{"p/d/keep.txt", "kept"},
            {"p/d/up", "..", Kind::symlink},
            {"p/d/up/x", "../..", Kind::symlink},
            {"p/d/up/y.txt", "written through a link"}});
    EXPECT_EQ(contentOf(inTarget("p/d/keep.txt")), "kept");
    EXPECT_TRUE(QFileInfo(inTarget("p/d/up")).isSymLink());
    // Had the unpacker followed "p/d/up", the link "p/d/up/x" would have been made as "p/x" and
    // "y.txt" written as "p/y.txt".
    EXPECT_FALSE(QFileInfo(inTarget("p/x")).isSymLink());
    EXPECT_FALSE(QFileInfo::exists(inTarget("p/y.txt")));
}

TEST_F(ZipUnpackTest, AFileThatIsNoZipFails) {
    QFile file(dir.filePath(QStringLiteral("pack.zip")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("this is not a zip file");
    file.close();
    EXPECT_THROW(unpackZip(file.fileName(), target), mirabo::app::ZipError);
}
