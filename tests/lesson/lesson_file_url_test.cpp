/*
 * Checks windowsFileUrl and posixFileUrl, which turn an absolute path into a file URL by
 * percent-encoding each segment on its own. On Windows both slash kinds separate segments and a
 * drive letter followed by a separator is required. On POSIX only the slash separates, so a
 * backslash is encoded. Paths these rules refuse throw std::invalid_argument.
 */
#include <stdexcept>

#include <gtest/gtest.h>

#include "lesson/lesson_file_url.h"

namespace mirabo::app {
namespace {

struct UrlCase {
  const char* name;
  QString path;
  QString url;
};

TEST(LessonFileUrl, WindowsPathsBecomeFileUrlsSegmentBySegment) {
  const std::vector<UrlCase> cases = {
      {"mixedSeparators", R"(C:\Data\mirabo_content/quiz_game/index.html)",
       "file:///C:/Data/mirabo_content/quiz_game/index.html"},
      {"spaces", R"(D:\My Files\a b/index.html)", "file:///D:/My%20Files/a%20b/index.html"},
      {"burmese", QString::fromUtf8(R"(c:\ကလေး\index.html)"), "file:///c:/%E1%80%80%E1%80%9C%E1%80%B1%E1%80%B8/index.html"},
      {"reservedCharacters", R"(C:\a#b\c%d\e?f\index.html)", "file:///C:/a%23b/c%25d/e%3Ff/index.html"},
      {"segmentCharactersStay", R"(C:\a!$&'()*+,;=:@b\~x-y_z.html)", "file:///C:/a!$&'()*+,;=:@b/~x-y_z.html"},
  };
  for (const auto& c : cases) EXPECT_EQ(windowsFileUrl(c.path), c.url) << c.name;
}

TEST(LessonFileUrl, WindowsPathsWithoutADriveAreRefused) {
  // Refused in turn: a relative path, a UNC share, a digit where the drive letter goes, and a
  // drive-relative path with no separator after the colon.
  for (const QString path : {R"(Data\index.html)", R"(\\server\share\index.html)", "1:/index.html", "C:index.html"}) {
    EXPECT_THROW(windowsFileUrl(path), std::invalid_argument) << path.toStdString();
  }
}

TEST(LessonFileUrl, PosixPathsBecomeFileUrlsSegmentBySegment) {
  const std::vector<UrlCase> cases = {
      {"plain", "/home/kid/.local/share/mirabo/mirabo_content/flashcards/index.html",
       "file:///home/kid/.local/share/mirabo/mirabo_content/flashcards/index.html"},
      {"spacesAndBurmese", QString::fromUtf8("/tmp/a b/ကလေး/index.html"),
       "file:///tmp/a%20b/%E1%80%80%E1%80%9C%E1%80%B1%E1%80%B8/index.html"},
      {"reservedCharacters", "/tmp/a#b/c%d/e?f\\g/index.html", "file:///tmp/a%23b/c%25d/e%3Ff%5Cg/index.html"},
  };
  for (const auto& c : cases) EXPECT_EQ(posixFileUrl(c.path), c.url) << c.name;
  EXPECT_THROW(posixFileUrl("flashcards/index.html"), std::invalid_argument);
}

}  // namespace
}  // namespace mirabo::app
