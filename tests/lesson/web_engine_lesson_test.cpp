// The lesson host on the real Qt WebEngine backend, with lessons written to disk.
#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QWebEngineView>

#include <gtest/gtest.h>

#include "event_loop.h"
#include "lesson/web_view_body.h"
#include "lesson/windows_lesson_web_view_page.h"
#include "lesson/windows_remote_web_view_page.h"
#include "shell/image_button.h"
#include "web_engine_fixture.h"

namespace mirabo::app {
namespace {

using testing::AppChannelRecorder;
using testing::pump;
using testing::waitUntil;
using namespace std::chrono_literals;

// Writes lesson files into a temporary folder and opens them on the real WebEngine backend; the
// base fixture answers speakWord with success, and other methods get notImplemented.
class WebEngineLessonTest : public testing::WebEngineFixture {
 protected:
  // Writes `files` (name to content) into `folder` below the test's folder; returns the
  // path of the first.
  QString writeLesson(const QString& folder, const std::vector<std::pair<QString, QByteArray>>& files) {
    const QString path = dir.filePath(folder);
    EXPECT_TRUE(QDir().mkpath(path));
    for (const auto& [name, content] : files) {
      QFile file(path + "/" + name);
      EXPECT_TRUE(file.open(QIODevice::WriteOnly));
      file.write(content);
    }
    // `files` must not be empty, since the first entry's name forms the returned path.
    return path + "/" + files.front().first;
  }

  QPointer<WindowsLessonWebViewPage> open(const QString& path) {
    auto page = push(new WindowsLessonWebViewPage(path));
    EXPECT_TRUE(waitUntil([&] { return page && page->body()->shown() != page->body()->progressIndicator(); }));
    return page;
  }

  std::vector<AppChannelRecorder::Call> waitForCalls(size_t count) {
    EXPECT_TRUE(waitUntil([&] { return app.calls.size() >= count; }, 20s)) << app.calls.size() << " calls";
    pump(100ms);  // anything that should not have come has had its chance
    return app.calls;
  }

  QTemporaryDir dir;
};

TEST_F(WebEngineLessonTest, ALessonReachesTheAppThroughEachObjectAndNothingElse) {
  // The script posts both through the per-channel objects and straight through
  // window.chrome.webview. Only three calls must arrive: the trimmed word, the untrimmed image
  // data, and the number 12 as text. The white-space-only word, the non-object messages, the
  // channel in the wrong case and the unknown channel are all dropped.
  const QString path = writeLesson("bridge", {{"index.html", R"(<!DOCTYPE html><meta charset="utf-8"><script>
SpeakWordChannel.postMessage('  ကြောင်\u00a0\ufeff');
SpeakWordChannel.postMessage('   ');
window.chrome.webview.postMessage('SpeakWordChannel');
window.chrome.webview.postMessage(42);
window.chrome.webview.postMessage(['SpeakWordChannel', 'array']);
window.chrome.webview.postMessage({channel: 'speakwordchannel', message: 'lower case'});
window.chrome.webview.postMessage({channel: 'OtherChannel', message: 'other'});
SaveImageChannel.postMessage('  data:image/png;base64,AAAA  ');
SpeakWordChannel.postMessage(12);
</script>)"}});
  auto page = open(path);
  const std::vector<AppChannelRecorder::Call> expected = {
      {"speakWord", "ကြောင်"}, {"saveImage", "  data:image/png;base64,AAAA  "}, {"speakWord", "12"}};
  EXPECT_EQ(waitForCalls(3), expected);
  // saveImage's not-implemented answer changed nothing.
  EXPECT_EQ(top(), page);
  EXPECT_FALSE(page->errorText());
  EXPECT_NE(qobject_cast<QWebEngineView*>(page->body()->shown()), nullptr);
}

TEST_F(WebEngineLessonTest, ALessonGetsNoNewWindow) {
  const QString path = writeLesson("popup", {{"index.html", R"(<!DOCTYPE html><a id="link" href="about:blank"
target="_blank">new window</a><script>
window.open('about:blank', '_blank', 'width=300,height=200');
document.getElementById('link').click();
SpeakWordChannel.postMessage('asked');
</script>)"}});
  // Counting top-level widgets first lets the test show that neither window.open nor the
  // target=_blank link added a window.
  const auto windowsBefore = QApplication::topLevelWidgets().size();
  auto page = open(path);
  EXPECT_EQ(waitForCalls(1), std::vector<AppChannelRecorder::Call>({{"speakWord", "asked"}}));
  // The extra time lets a popup appear after the speak call, if one were coming.
  pump(300ms);
  EXPECT_EQ(QApplication::topLevelWidgets().size(), windowsBefore);
  // Two routes: the root page and the lesson.
  EXPECT_EQ(navigator->routeCount(), 2);
  EXPECT_EQ(top(), page);
}

TEST_F(WebEngineLessonTest, AFolderWithSpacesBurmeseAndUrlCharactersStillOpensWithItsRelativeLinks) {
  // The folder holds a space, Burmese text, #, % and ?, each of which must be percent-encoded for
  // part.js to resolve relative to index.html.
  const QString path = writeLesson(QString::fromUtf8("my lessons/ကလေး #1/100% done?"),
                                   {{"index.html", R"(<!DOCTYPE html><script src="part.js"></script>)"},
                                    {"part.js", "SpeakWordChannel.postMessage('from part.js');"}});
  open(path);
  EXPECT_EQ(waitForCalls(1), std::vector<AppChannelRecorder::Call>({{"speakWord", "from part.js"}}));
}

TEST_F(WebEngineLessonTest, AVideoPageOpensOverTheLessonWhichIsThereUnchangedAfterIt) {
  // Nothing listens on port 9: the page still shows its web view, with whatever it renders.
  const QString path = writeLesson("video", {{"index.html", R"(<!DOCTYPE html><script>
SpeakWordChannel.postMessage('loaded');
window.addEventListener('load', function () {
  VideoPlayerChannel.postMessage(JSON.stringify({videoUrl: ' http://127.0.0.1:9/song.webm '}));
});
</script>)"}});
  auto lesson = open(path);
  ASSERT_TRUE(waitUntil([&] { return qobject_cast<WindowsRemoteWebViewPage*>(top()) != nullptr; }));
  auto* video = qobject_cast<WindowsRemoteWebViewPage*>(top());
  // The address arrives trimmed of its surrounding spaces.
  EXPECT_EQ(video->url(), "http://127.0.0.1:9/song.webm");
  ASSERT_TRUE(waitUntil([&] { return video->body()->shown() != video->body()->progressIndicator(); }));
  EXPECT_FALSE(video->errorText());
  EXPECT_NE(qobject_cast<QWebEngineView*>(video->body()->shown()), nullptr);

  QTest::mouseClick(video->backArrow(), Qt::LeftButton);
  EXPECT_EQ(top(), lesson);
  // Not loaded again: the lesson spoke once.
  EXPECT_EQ(waitForCalls(1), std::vector<AppChannelRecorder::Call>({{"speakWord", "loaded"}}));
}

TEST_F(WebEngineLessonTest, LeavingAtOnceReleasesEverything) {
  const QString path = writeLesson("quick", {{"index.html", "<p>quick</p>"}});
  // Going back at once after the push must still end in the page's deletion; the last pump lets
  // deferred deletions and backend clean-up run before the fixture ends.
  auto page = push(new WindowsLessonWebViewPage(path));
  QTest::mouseClick(page->backButton(), Qt::LeftButton);
  EXPECT_EQ(navigator->routeCount(), 1);
  EXPECT_TRUE(waitUntil([&] { return page.isNull(); }));
  pump(200ms);
}

TEST_F(WebEngineLessonTest, WithoutChromiumsHelperProgramThePageShowsTheBackendsText) {
  const QByteArray saved = qgetenv("QTWEBENGINEPROCESS_PATH");
  // A helper path to a file that does not exist makes the backend fail to start, so the page shows
  // the backend's own text.
  qputenv("QTWEBENGINEPROCESS_PATH", dir.filePath("missing/QtWebEngineProcess").toUtf8());
  auto page = open(writeLesson("helper", {{"index.html", "<p>never shown</p>"}}));
  // Restored right after opening, and unset when it was empty before, so later tests start the
  // real helper.
  if (saved.isEmpty()) qunsetenv("QTWEBENGINEPROCESS_PATH"); else qputenv("QTWEBENGINEPROCESS_PATH", saved);
  ASSERT_TRUE(page);
  EXPECT_EQ(page->errorText(), "Qt WebEngine cannot start: QtWebEngineProcess was not found.");
  QTest::mouseClick(page->backButton(), Qt::LeftButton);
  EXPECT_EQ(navigator->routeCount(), 1);
}

}  // namespace
}  // namespace mirabo::app
