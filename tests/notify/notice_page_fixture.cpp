/*
 * Sets up the update-notice fixture: a shown 1000 by 700 navigator rooted at a white page, with
 * the update controller reset to a new run. Helpers run the controller's notice check as a
 * coroutine task and spin the event loop until it ends or the notice sheet is on top. The task is
 * kept in check_ so it outlives startCheck. TearDown pops every route, then waits until the home
 * page is deleted and any started check has finished.
 */
#include "notice_page_fixture.h"

#include <QTest>

#include "event_loop.h"
#include "notify/app_update_controller.h"
#include "notify/app_update_notice_sheet.h"
#include "notify/gradient_action_button.h"

namespace mirabo::testing {
namespace {

// Exposes the task's completion as a flag the wait loops can poll. finished refers to a fixture
// member, so it stays valid for as long as the task runs.
QCoro::Task<> whenDone(QCoro::Task<> task, bool& finished) {
  co_await std::move(task);
  finished = true;
}

}  // namespace

WhitePage::WhitePage() {
  setAutoFillBackground(true);
  QPalette white = palette();
  white.setColor(QPalette::Window, Qt::white);
  setPalette(white);
}

NoticePageTest::NoticePageTest() {
  app::AppUpdateController::startNewRun();
  navigator.resize(1000, 700);
  navigator.show();
  home = new WhitePage;
  navigator.setRoot(home);
}

void NoticePageTest::TearDown() {
  // Every route is closed and its waiters run before the navigator goes.
  while (navigator.routeCount() > 0) navigator.pop();
  EXPECT_TRUE(waitUntil([this] { return home.isNull() && (!check_ || checkFinished_); }));
}

void NoticePageTest::useContentServer(const QString& origin) { qputenv("MIRABO_CONTENT_SERVER", origin.toUtf8()); }

void NoticePageTest::startCheck(engine::Page* page) {
  checkFinished_ = false;
  check_.emplace(whenDone(app::AppUpdateController::showUpdateNoticeIfNeeded(page), checkFinished_));
  ASSERT_TRUE(waitUntil([this] { return checkFinished_ || noticeShown(); }));
}

bool NoticePageTest::noticeShown() const {
  return qobject_cast<app::AppUpdateNoticeSheet*>(navigator.topWidget()) != nullptr;
}

void NoticePageTest::tapOk() {
  ASSERT_TRUE(noticeShown());
  auto* ok = navigator.topWidget()->findChild<app::GradientActionButton*>();
  ASSERT_NE(ok, nullptr);
  EXPECT_EQ(ok->text(), "OK");
  QTest::mouseClick(ok, Qt::LeftButton);
  ASSERT_TRUE(waitUntil([this] { return checkFinished_; }));
}

}  // namespace mirabo::testing
