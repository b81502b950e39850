/*
 * Tests the update check that a page starts through AppUpdateController, against a scripted HTTP
 * server or a spawned development content server. The NoticePageTest fixture points the app at a
 * server's origin, starts the check on a page, and reports whether the notice appeared, whether
 * the check finished and how many routes the navigator holds. The parameterised suite feeds many
 * answer bodies and statuses through the same check. The other tests cover the request's form, the
 * once-per-run rule, a page closed during the check, a server that never answers, no server at
 * all, and the barrier under the notice.
 */
#include <QTemporaryDir>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include "content_server_process.h"
#include "event_loop.h"
#include "notice_page_fixture.h"
#include "notify/app_update_controller.h"
#include "scripted_http_server.h"

namespace mirabo::testing {
namespace {

using namespace std::chrono_literals;
using app::AppUpdateController;

// The path every check posts to; the development server counts its requests by it.
constexpr auto kCheckPath = "/resource/mirabo/api/check_update.php";

// One scripted answer: `name` becomes the test's suffix, and `shows` is whether the notice must
// appear for that status and body.
struct Answer {
  const char* name;
  int status;
  const char* body;
  bool shows;
};

// Lets gtest print a failing parameter by its name instead of as the struct's raw bytes.
void PrintTo(const Answer& answer, std::ostream* out) { *out << answer.name; }

class UpdateAnswerTest : public NoticePageTest, public ::testing::WithParamInterface<Answer> {};

// Whether or not a notice is shown, the navigator ends with only the home route, so tapping OK
// must remove the notice's route.
TEST_P(UpdateAnswerTest, ShowsTheNoticeOnlyForAVersionCodeAboveOne) {
  ScriptedHttpServer server;
  server.answer(GetParam().status, GetParam().body);
  useContentServer(server.origin());

  startCheck(home);

  EXPECT_EQ(noticeShown(), GetParam().shows);
  // Only a shown notice has an OK button to tap; tapping it is what lets the check finish.
  if (GetParam().shows) tapOk();
  EXPECT_TRUE(checkFinished());
  EXPECT_EQ(navigator.routeCount(), 1);
}

// From the cases: 2, "2 ", 2.5, a bare 7 and the text "7" show the notice, while 1, 0 and 1.9 do
// not; an unreadable or null "version" passes on to version_code or versionCode; a nested object,
// an array, 1e300, a non-JSON body and any status other than 200, 201 included, show nothing.
INSTANTIATE_TEST_SUITE_P(
    Answers, UpdateAnswerTest,
    ::testing::Values(Answer{"version2", 200, R"({"version": 2})", true},
                      Answer{"version1", 200, R"({"version": 1})", false},
                      Answer{"version0", 200, R"({"version": 0})", false},
                      Answer{"textWithSpace", 200, R"({"version": "2 "})", true},
                      Answer{"unreadableThenVersionCode", 200, R"({"version": "v2", "version_code": 3})", true},
                      Answer{"nullSkipped", 200, R"({"version": null, "versionCode": 4})", true},
                      Answer{"latest1point9", 200, R"({"latest_version": 1.9})", false},
                      Answer{"latest2point5", 200, R"({"latest_version": 2.5})", true},
                      Answer{"nested", 200, R"({"data": {"version": 5}})", false},
                      Answer{"bareNumber", 200, "7", true},
                      Answer{"jsonText", 200, R"("7")", true},
                      Answer{"array", 200, "[7]", false},
                      Answer{"beyond64Bits", 200, R"({"version": 1e300})", false},
                      Answer{"notJson", 200, "<html>7</html>", false},
                      Answer{"status201", 201, R"({"version": 9})", false},
                      Answer{"status500", 500, R"({"version": 9})", false}),
    [](const ::testing::TestParamInfo<Answer>& param) { return std::string(param.param.name); });

using UpdateCheckTest = NoticePageTest;

// The form body carries the version the app sends, 1, as a UTF-8 urlencoded POST.
TEST_F(UpdateCheckTest, SendsVersionOneAsAFormPost) {
  ScriptedHttpServer server;
  server.answer(200, R"({"version": 1})");
  useContentServer(server.origin());

  startCheck(home);

  const auto requests = server.requests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].method, "POST");
  EXPECT_EQ(requests[0].path, kCheckPath);
  EXPECT_EQ(requests[0].contentType, "application/x-www-form-urlencoded; charset=utf-8");
  EXPECT_EQ(requests[0].body, "version=1");
}

// ContentServerProcess runs the development server in an empty temporary root and tells it to
// answer version 2.
TEST_F(UpdateCheckTest, DevelopmentServerVersionTwoShowsTheNoticeOncePerRun) {
  QTemporaryDir root;
  ContentServerProcess server(root.path(), {QStringLiteral("--update-version"), QStringLiteral("2")});
  ASSERT_TRUE(server.isListening());
  useContentServer(server.origin());

  startCheck(home);
  ASSERT_TRUE(noticeShown());
  tapOk();
  EXPECT_EQ(navigator.routeCount(), 1);

  // A page made again in the same run checks nothing and shows nothing.
  startCheck(home);
  // The second check finishes without showing anything, and the server saw a single request to the
  // check path.
  EXPECT_TRUE(checkFinished());
  EXPECT_FALSE(noticeShown());
  EXPECT_EQ(server.requestCount(kCheckPath), 1);
}

// isListening is not asserted here; the request count of 1 shows the server was reached anyway.
TEST_F(UpdateCheckTest, DevelopmentServerVersionOneShowsNothing) {
  QTemporaryDir root;
  ContentServerProcess server(root.path(), {QStringLiteral("--update-version"), QStringLiteral("1")});
  useContentServer(server.origin());

  startCheck(home);

  EXPECT_TRUE(checkFinished());
  EXPECT_FALSE(noticeShown());
  EXPECT_EQ(server.requestCount(kCheckPath), 1);
}

// The 500 makes the first check fail; switching the answer to version 2 afterwards proves the
// second start sends nothing, because the request count stays at one.
TEST_F(UpdateCheckTest, AFailedCheckIsNotRepeatedInTheSameRun) {
  ScriptedHttpServer server;
  server.answer(500, "{}");
  useContentServer(server.origin());
  startCheck(home);
  server.answer(200, R"({"version": 2})");

  startCheck(home);

  EXPECT_FALSE(noticeShown());
  EXPECT_EQ(server.requests().size(), 1u);
}

// hold keeps the request unanswered until release, so the page can be popped while the check
// waits; the late answer for a page that is gone must show nothing, yet the check must still end.
TEST_F(UpdateCheckTest, APageClosedDuringTheCheckShowsNothing) {
  ScriptedHttpServer server;
  server.answer(200, R"({"version": 9})");
  server.hold();
  useContentServer(server.origin());
  auto* lesson = new WhitePage;
  auto pushed = navigator.push(lesson);
  ASSERT_TRUE(lesson->mounted());

  bool finished = false;
  // The coroutine lambda is called at once, and its Task is kept in `check`; it sets `finished`
  // only after showUpdateNoticeIfNeeded returns.
  auto check = [](engine::Page* page, bool& done) -> QCoro::Task<> {
    co_await AppUpdateController::showUpdateNoticeIfNeeded(page);
    done = true;
  }(lesson, finished);
  // Waiting until the server has the request makes sure the pop happens during the check, not
  // before it starts.
  ASSERT_TRUE(waitUntil([&] { return server.requests().size() == 1; }));
  navigator.pop();
  server.release();

  ASSERT_TRUE(waitUntil([&] { return finished; }));
  EXPECT_FALSE(noticeShown());
  EXPECT_EQ(navigator.routeCount(), 1);
}

// startNewRun is given 200 ms so the held request, which is never released, reaches the limit
// quickly and the check gives up.
TEST_F(UpdateCheckTest, AServerThatNeverAnswersIsGivenUpAtTheLimit) {
  AppUpdateController::startNewRun(200ms);
  ScriptedHttpServer server;
  server.answer(200, R"({"version": 9})");
  server.hold();
  useContentServer(server.origin());

  startCheck(home);

  EXPECT_TRUE(checkFinished());
  EXPECT_FALSE(noticeShown());
}

TEST_F(UpdateCheckTest, NoServerShowsNothing) {
  int freePort = 0;
  {
    // Opening a server, taking its port and then destroying it leaves a port with nothing
    // listening, so the connection is refused.
    ScriptedHttpServer gone;
    freePort = QUrl(gone.origin()).port();
  }
  useContentServer(QStringLiteral("http://127.0.0.1:%1").arg(freePort));

  startCheck(home);

  EXPECT_TRUE(checkFinished());
  EXPECT_FALSE(noticeShown());
}

TEST_F(UpdateCheckTest, TheNoticeSitsOverAFortyFivePercentBlackBarrierThatClosesItOnATap) {
  ScriptedHttpServer server;
  server.answer(200, R"({"version": 2})");
  useContentServer(server.origin());
  startCheck(home);
  ASSERT_TRUE(noticeShown());
  // The dialog layer is the parent of the navigator's top widget, and the barrier clicks land on
  // it.
  QWidget* layer = navigator.topWidget()->parentWidget();
  // The dialog has faded in once its layer paints without an effect.
  ASSERT_TRUE(waitUntil([&] { return layer->graphicsEffect() == nullptr; }));

  // Content that fits the card neither scrolls nor gets cut at the side.
  const auto* scroll = navigator.topWidget()->findChild<QScrollArea*>();
  EXPECT_FALSE(scroll->verticalScrollBar()->isVisible());
  // A content widget as wide as the viewport shows that no horizontal cut or scrolling happens.
  EXPECT_EQ(scroll->widget()->width(), scroll->viewport()->width());

  // White under 45 % black: 255 × 0.55.
  const QColor corner = navigator.grab().toImage().pixelColor(5, 5);
  // White under 45 % black keeps 55 % of 255, about 140; equal red and blue show the tint is
  // neutral grey.
  EXPECT_NEAR(corner.red(), 140, 2);
  EXPECT_EQ(corner.red(), corner.blue());

  // A click at (5, 5) lands on the barrier outside the centred card, which closes the notice and
  // ends the check.
  QTest::mouseClick(layer, Qt::LeftButton, {}, QPoint(5, 5));
  ASSERT_TRUE(waitUntil([&] { return checkFinished(); }));
  EXPECT_EQ(navigator.routeCount(), 1);
}

}  // namespace
}  // namespace mirabo::testing
