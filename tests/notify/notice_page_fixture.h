// A navigator with a plain white page for the update notice to appear over, and a way to
// run the notice check while watching what it does.
#pragma once

#include <QPointer>

#include <gtest/gtest.h>
#include <qcoro/qcorotask.h>

#include <mirabo/engine/binding.h>
#include <mirabo/engine/navigator.h>

namespace mirabo::testing {

class WhitePage : public engine::Page {
 public:
  WhitePage();
};

class NoticePageTest : public ::testing::Test {
 protected:
  NoticePageTest();
  // Closes whatever is still shown, so that every waiting task ends before the fixture goes.
  void TearDown() override;

  // Points the module at the content server `origin`.
  static void useContentServer(const QString& origin);

  // Starts the notice check over `page` and waits until it has finished or shows the notice.
  void startCheck(engine::Page* page);
  bool checkFinished() const { return checkFinished_; }
  bool noticeShown() const;
  // Taps the notice's "OK" button and waits for the check to finish.
  void tapOk();

  engine::Binding binding{"unused"};
  engine::Navigator navigator;
  QPointer<WhitePage> home;

 private:
  bool checkFinished_ = false;
  std::optional<QCoro::Task<>> check_;
};

}  // namespace mirabo::testing
