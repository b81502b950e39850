/*
 * Drives the Windows lesson page and the remote video page against the recording web view double,
 * published under the web view service name. The tests check the order of backend calls and what
 * the page body shows during and after set-up. They also check how failures become text, and how
 * document messages reach the app channel or stack video pages. A gate holds one operation open so
 * a test can look at the progress indicator or leave mid-set-up, and a registered failure makes an
 * operation throw a WebViewException. Route counts include the fixture's root page, so a lesson
 * alone gives 2.
 */
#include <QAbstractButton>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

#include "event_loop.h"
#include "lesson/lesson_bridge.h"
#include "lesson/web_view_body.h"
#include "lesson/windows_lesson_web_view_page.h"
#include "lesson/windows_remote_web_view_page.h"
#include "page_fixture.h"
#include "shell/image_button.h"
#include "test_web_view.h"

namespace mirabo::app {
namespace {

using Json = nlohmann::ordered_json;
using testing::AppChannelRecorder;
using testing::pump;
using testing::waitUntil;
using namespace std::chrono_literals;

constexpr auto kLessonPath = "/data/mirabo content/flashcards/index.html";
// The space in the folder name appears as %20 in the address the page must load.
constexpr auto kLessonUrl = "file:///data/mirabo%20content/flashcards/index.html";

Json speak(const char* word) { return Json{{"channel", "SpeakWordChannel"}, {"message", word}}; }
Json video(const std::string& payload) { return Json{{"channel", "VideoPlayerChannel"}, {"message", payload}}; }

class LessonPageTest : public testing::PageFixture {
 protected:
  // Publishing the double before any push makes every page in the test create its controller
  // through it; a test may publish nullptr afterwards to take it away.
  LessonPageTest() { binding.publish(std::string(plugins::kWebViewServiceName), platform); }

  QStringList& calls() { return platform->log->calls; }

  // Pushes a lesson page and waits until it shows something other than the progress indicator.
  QPointer<WindowsLessonWebViewPage> openLesson(const QString& path = kLessonPath) {
    auto page = push(new WindowsLessonWebViewPage(path));
    // The null check keeps the wait from dereferencing a page that was deleted while it ran.
    EXPECT_TRUE(waitUntil([&] { return page && page->body()->shown() != page->body()->progressIndicator(); }));
    return page;
  }

  void fail(const QString& operation, const char* code, std::optional<std::string> message) {
    // Replaces any earlier failure for the same operation; the double raises it only after logging
    // the call.
    platform->log->failures[operation] = std::make_exception_ptr(plugins::WebViewException(code, std::move(message)));
  }

  std::shared_ptr<testing::TestWebViewPlatform> platform = std::make_shared<testing::TestWebViewPlatform>();
};

TEST_F(LessonPageTest, SetUpRunsItsStepsInOrderAndShowsTheLessonThenBackDisposesInOrder) {
  auto page = openLesson();
  ASSERT_TRUE(page);
  // Set-up adds the bridge script and starts listening before it loads; background ffffffff is
  // opaque white as ARGB.
  const QStringList setUp = {"initialize", "popup deny", "background ffffffff", "script " + bridgeScript(), "listen",
                             QString("load ") + kLessonUrl};
  EXPECT_EQ(calls(), setUp);
  EXPECT_EQ(page->body()->shown(), platform->log->lastView);
  EXPECT_FALSE(page->errorText());
  // The back button sits 12 pixels in from the top-left corner, 48 by 48, over a body that fills
  // the page.
  EXPECT_EQ(page->backButton()->geometry(), QRect(12, 12, 48, 48));
  EXPECT_EQ(page->body()->geometry(), page->rect());

  QTest::mouseClick(page->backButton(), Qt::LeftButton);
  EXPECT_EQ(navigator->routeCount(), 1);
  // Going back cancels the message subscription before disposing of the controller; the instance
  // count reaches zero only when the page's deferred deletion runs, hence the wait.
  EXPECT_EQ(calls().mid(setUp.size()), QStringList({"cancel", "dispose"}));
  EXPECT_TRUE(waitUntil([&] { return platform->log->instances == 0; }));
}

TEST_F(LessonPageTest, TheProgressIndicatorStaysUntilTheNavigateCallHasCompleted) {
  // An unset completer as gate makes loadUrl log its call and then wait until the test completes
  // it.
  platform->log->gates["loadUrl"] = {};
  auto page = push(new WindowsLessonWebViewPage(kLessonPath));
  ASSERT_TRUE(waitUntil([&] { return calls().contains(QString("load ") + kLessonUrl); }));
  // The pump gives the page time to switch early if it would, so still seeing the progress
  // indicator means the switch waits for the load.
  pump(50ms);
  EXPECT_EQ(page->body()->shown(), page->body()->progressIndicator());

  platform->log->gates["loadUrl"].complete(true);
  ASSERT_TRUE(waitUntil([&] { return page->body()->shown() != page->body()->progressIndicator(); }));
  EXPECT_EQ(page->body()->shown(), platform->log->lastView);
}

TEST_F(LessonPageTest, AReportedFailureShowsItsTextWithAWorkingBackButton) {
  struct Case {
    QString operation;
    const char* code;
    std::optional<std::string> message;
    QString shown;
  };
  // A known code can map to fixed text in place of the backend's message, a failure with no
  // message falls back to a generic start-up text, and the other cases show the exception's own
  // message.
  const std::vector<Case> cases = {
      {"initialize", "environment_creation_failed", "CreateCoreWebView2Environment failed",
       "Microsoft Edge WebView2 Runtime is required."},
      {"initialize", "engine_process_missing", "Qt WebEngine cannot start.", "Qt WebEngine cannot start."},
      {"addScript", "script_refused", std::nullopt, "Could not start the Windows WebView."},
      {"loadUrl", "navigation_refused", "The address was refused.", "The address was refused."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.operation.toStdString() + " " + c.code);
    // Cleared per case so the previous case's operation does not fail as well.
    platform->log->failures.clear();
    fail(c.operation, c.code, c.message);
    auto page = openLesson();
    ASSERT_TRUE(page);
    EXPECT_EQ(page->errorText(), c.shown);
    EXPECT_EQ(page->body()->shown(), page->body()->errorLabel());
    EXPECT_EQ(page->body()->errorLabel()->text(), c.shown);
    EXPECT_EQ(page->body()->errorLabel()->alignment(), Qt::AlignCenter);
    QTest::mouseClick(page->backButton(), Qt::LeftButton);
    EXPECT_EQ(navigator->routeCount(), 1);
  }
}

TEST_F(LessonPageTest, WithoutAWebViewBackendThePageSaysSo) {
  // With nullptr under the service name the page has no platform to create a controller from.
  binding.publish(std::string(plugins::kWebViewServiceName), nullptr);
  auto page = openLesson();
  ASSERT_TRUE(page);
  EXPECT_EQ(page->errorText(), "This program has no web view.");
  QTest::mouseClick(page->backButton(), Qt::LeftButton);
  EXPECT_EQ(navigator->routeCount(), 1);
}

TEST_F(LessonPageTest, AnyOtherFailureLeavesTheProgressIndicatorAndTheBackButtonWorking) {
  // A relative path has no file URL: set-up stops before navigating.
  auto page = push(new WindowsLessonWebViewPage("flashcards/index.html"));
  ASSERT_TRUE(waitUntil([&] { return calls().contains("listen"); }));
  pump(50ms);
  EXPECT_FALSE(page->errorText());
  EXPECT_EQ(page->body()->shown(), page->body()->progressIndicator());
  EXPECT_EQ(calls().filter("load").size(), 0);
  QTest::mouseClick(page->backButton(), Qt::LeftButton);
  EXPECT_EQ(navigator->routeCount(), 1);
}

TEST_F(LessonPageTest, LeavingWhileSetUpRunsEndsSetUpQuietly) {
  // The gate holds initialize open while the test leaves; the failure registered for it is raised
  // only after the page is gone and must show nothing.
  platform->log->gates["initialize"] = {};
  fail("initialize", "environment_creation_failed", std::nullopt);
  auto page = push(new WindowsLessonWebViewPage(kLessonPath));
  ASSERT_TRUE(waitUntil([&] { return calls().contains("initialize"); }));
  QTest::mouseClick(page->backButton(), Qt::LeftButton);
  ASSERT_TRUE(waitUntil([&] { return page.isNull(); }));

  platform->log->gates["initialize"].complete(true);
  pump(50ms);
  // No set-up step follows initialize once the page has gone, yet the controller is still
  // disposed.
  EXPECT_EQ(calls(), QStringList({"initialize", "dispose"}));
  EXPECT_EQ(platform->log->instances, 0);
}

TEST_F(LessonPageTest, SpeakWordGetsTheTrimmedTextAndNoMessageWaitsForAnother) {
  // Holding speakWord leaves every call unanswered, which shows the page passes on each message
  // without waiting for an answer to the last.
  app.answers["speakWord"] = AppChannelRecorder::Answer::hold;
  auto page = openLesson();
  // The trailing ideographic space U+3000 is trimmed, and the next message, only white space, is
  // dropped without a call.
  platform->log->post(speak("  ကြောင်\u3000"));
  platform->log->post(speak(" \t "));
  platform->log->post(speak("dog"));
  ASSERT_TRUE(waitUntil([&] { return app.calls.size() >= 2; }));
  // Pumping after two calls gives an unwanted third call time to arrive before the list is
  // compared.
  pump(50ms);
  const std::vector<AppChannelRecorder::Call> expected = {{"speakWord", "ကြောင်"}, {"speakWord", "dog"}};
  EXPECT_EQ(app.calls, expected);

  // An error reply changes nothing, and later messages still go through.
  app.releaseHeld();
  app.answers["speakWord"] = AppChannelRecorder::Answer::error;
  platform->log->post(speak("bird"));
  platform->log->post(Json{{"channel", "SaveImageChannel"}, {"message", " data:image/png;base64,AA== "}});
  platform->log->post(speak("fish"));
  // Calls 0 and 1 are from before, so 2 is bird, 3 is saveImage with its spaces kept, and 4 is
  // fish.
  ASSERT_TRUE(waitUntil([&] { return app.calls.size() >= 5; }));
  EXPECT_EQ(app.calls[3], (AppChannelRecorder::Call{"saveImage", " data:image/png;base64,AA== "}));
  EXPECT_EQ(app.calls[4], (AppChannelRecorder::Call{"speakWord", "fish"}));
  pump(50ms);
  EXPECT_EQ(top(), page);
  EXPECT_FALSE(page->errorText());
}

TEST_F(LessonPageTest, RefusedVideoPayloadsOpenNothing) {
  auto page = openLesson();
  for (const std::string payload :
       {"not json", R"(["http://127.0.0.1/a.webm"])", R"({"url": "http://127.0.0.1/a.webm"})",
        R"({"videoUrl": "songs/a.webm"})", R"({"videoUrl": "http://127.0.0.1/a.webm#start"})"}) {
    platform->log->post(video(payload));
  }
  // The speak message follows the refused ones, so its call marks them as handled; the extra pump
  // lets a late page push show in the count, which must stay at root plus lesson.
  platform->log->post(speak("after"));
  ASSERT_TRUE(waitUntil([&] { return !app.calls.empty(); }));
  pump(100ms);
  EXPECT_EQ(navigator->routeCount(), 2);
  EXPECT_EQ(top(), page);
}

TEST_F(LessonPageTest, VideoMessagesStackRemotePagesAndTheLessonGoesOnBeneathThem) {
  auto page = openLesson();
  // The surrounding spaces are trimmed before the page opens.
  platform->log->post(video(R"({"videoUrl": "  http://127.0.0.1:8787/first.webm  "})"));
  platform->log->post(video(R"({"videoUrl": "http://127.0.0.1:8787/second.webm"})"));
  // Four routes: root, lesson and both video pages, the second on top.
  ASSERT_TRUE(waitUntil([&] { return navigator->routeCount() == 4; }));
  auto* second = qobject_cast<WindowsRemoteWebViewPage*>(top());
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->url(), "http://127.0.0.1:8787/second.webm");

  // The lesson beneath still speaks while the video pages are open.
  platform->log->post(speak("cat"));
  ASSERT_TRUE(waitUntil([&] { return app.calls.size() == 1; }));

  QTest::mouseClick(second->backArrow(), Qt::LeftButton);
  auto* first = qobject_cast<WindowsRemoteWebViewPage*>(top());
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->url(), "http://127.0.0.1:8787/first.webm");
  QTest::mouseClick(first->backArrow(), Qt::LeftButton);
  EXPECT_EQ(top(), page);
  EXPECT_FALSE(page->errorText());
  // Three loads, the lesson and one per video page, so closing the video pages did not reload the
  // lesson.
  EXPECT_EQ(calls().filter("load").size(), 3);
}

class RemotePageTest : public LessonPageTest {};

TEST_F(RemotePageTest, SetUpNavigatesToTheAddressUnchangedWithoutABridge) {
  const QString url = "http://127.0.0.1:8787/resource/a%20b.webm?x=1";
  auto page = push(new WindowsRemoteWebViewPage(url));
  ASSERT_TRUE(waitUntil([&] { return page->body()->shown() != page->body()->progressIndicator(); }));
  // The remote page adds no script and no listener, uses background ff000000 and loads the address
  // as given, its %20 and query kept.
  EXPECT_EQ(calls(), QStringList({"initialize", "popup deny", "background ff000000", "load " + url}));
  EXPECT_FALSE(page->errorText());
  QTest::mouseClick(page->backArrow(), Qt::LeftButton);
  EXPECT_EQ(navigator->routeCount(), 1);
  EXPECT_EQ(calls().last(), "dispose");
}

TEST_F(RemotePageTest, AReportedFailureShowsItsMessageOrTheVideoText) {
  for (const auto& [message, shown] : std::vector<std::pair<std::optional<std::string>, QString>>{
           {"Navigation failed.", "Navigation failed."},
           {std::nullopt, "Could not load video."},
       }) {
    // The WebView2 runtime has no text of its own on this page.
    fail("loadUrl", "environment_creation_failed", message);
    // Each round registers the loadUrl failure anew, replacing the previous round's message.
    auto page = push(new WindowsRemoteWebViewPage("http://127.0.0.1:8787/a.webm"));
    ASSERT_TRUE(waitUntil([&] { return page->errorText().has_value(); }));
    EXPECT_EQ(page->errorText(), shown);
    EXPECT_EQ(page->body()->shown(), page->body()->errorLabel());
    QTest::mouseClick(page->backArrow(), Qt::LeftButton);
    EXPECT_EQ(navigator->routeCount(), 1);
  }
}

TEST_F(RemotePageTest, ClosingWhileSetUpRunsEndsSetUpQuietly) {
  platform->log->gates["initialize"] = {};
  auto page = push(new WindowsRemoteWebViewPage("http://127.0.0.1:8787/a.webm"));
  ASSERT_TRUE(waitUntil([&] { return calls().contains("initialize"); }));
  QTest::mouseClick(page->backArrow(), Qt::LeftButton);
  ASSERT_TRUE(waitUntil([&] { return page.isNull(); }));
  platform->log->gates["initialize"].complete(true);
  pump(50ms);
  // As on the lesson page, nothing follows initialize once the page is gone except dispose.
  EXPECT_EQ(calls(), QStringList({"initialize", "dispose"}));
}

}  // namespace
}  // namespace mirabo::app
