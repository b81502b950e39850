/*
 * Tests the update notice's card sizing, its layout inside a real window and the two parts it is
 * built from. The static SheetFrame bounds are checked first as plain numbers. The NoticeInWindow
 * fixture then centres a real AppUpdateNoticeSheet in a shown window and reads its size, texts,
 * handle, button and scroll range once the event loop has settled. Separate tests click a
 * GradientActionButton to check its action and accessible role, and ask the icon font whether it
 * holds the glyphs the notice uses.
 */
#include <QAccessible>
#include <QFontMetrics>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include "event_loop.h"
#include "notify/app_update_notice_sheet.h"
#include "notify/gradient_action_button.h"
#include "notify/material_icons.h"
#include "notify/sheet_frame.h"
#include "notify/sheet_handle.h"

namespace mirabo::testing {
namespace {

using app::AppUpdateNoticeSheet;
using app::SheetFrame;

// Traced through the three cases: at 1400 wide the 430 cap wins; at 470 the 20 px margins leave
// exactly 470 − 40 = 430; at 300 they leave 260, which is under the cap.
TEST(SheetFrame, KeepsTwentyPixelsFromTheEdgesAndAtMostTheGivenWidth) {
  EXPECT_EQ(SheetFrame::cardWidth({1400, 800}, 430), 430);
  EXPECT_EQ(SheetFrame::cardWidth({470, 800}, 430), 430);
  EXPECT_EQ(SheetFrame::cardWidth({300, 800}, 430), 260);
}

// 92 % of 800 is 736, so a 5000 px request is cut to 736, while 300 fits as it is; at 200 high, 92
// % would be 184 but the margins leave 200 − 40 = 160.
TEST(SheetFrame, IsAtMostNinetyTwoPercentOfTheWindowHighAndNeverPastTheMargins) {
  EXPECT_EQ(SheetFrame::cardHeight({1400, 800}, 300), 300);
  EXPECT_EQ(SheetFrame::cardHeight({1400, 800}, 5000), 736);
  // In a low window the margins are the tighter bound.
  EXPECT_EQ(SheetFrame::cardHeight({1400, 200}, 5000), 160);
}

// The notice as the navigator's dialog layer holds it: centred in a window-sized parent.
class NoticeInWindow : public ::testing::Test {
 protected:
  // Used by each test in place of showing the window directly, so the sheet is laid out before any
  // geometry is read.
  void show(QSize size) {
    window.resize(size);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // The short pump lets layout and resize events run; without it the sheet's geometry would not
    // be final yet.
    pump(std::chrono::milliseconds(20));
  }

  QWidget window;
  // Declared before `notice` so it is built first; the lambda that makes the notice adds it to
  // this layout.
  QVBoxLayout* layout = new QVBoxLayout(&window);
  // The sheet is parented through the layout, so the window owns it and deletes it.
  AppUpdateNoticeSheet* notice = [this] {
    auto* sheet = new AppUpdateNoticeSheet;
    layout->addWidget(sheet, 0, Qt::AlignCenter);
    return sheet;
  }();
};

TEST_F(NoticeInWindow, ShowsItsTextsInOrderAtMost430Wide) {
  show({1400, 800});

  // At 1400 × 800 the width cap of 430 is the bound that applies.
  EXPECT_EQ(notice->width(), 430);
  EXPECT_EQ(notice->geometry().center().x(), window.rect().center().x());
  QStringList texts;
  // findChildren returns the labels in creation order, which is the order the notice shows them.
  for (const QLabel* label : notice->findChildren<QLabel*>()) texts.append(label->text());
  EXPECT_EQ(texts, QStringList({"Update Available",
                                "App version အသစ်ထွက်ရှိနေပါသည်။ အကောင်းဆုံးအသုံးပြုနိုင်ရန် update လုပ်ပေးပါ။"}));
  ASSERT_NE(notice->findChild<app::SheetHandle*>(), nullptr);
  // The drag handle asks for a 48 × 4 bar.
  EXPECT_EQ(notice->findChild<app::SheetHandle*>()->sizeHint(), QSize(48, 4));
  const auto* ok = notice->findChild<app::GradientActionButton*>();
  ASSERT_NE(ok, nullptr);
  EXPECT_EQ(ok->height(), 44);
  // The OK button spans the card less 30 px of padding on each side, so it is wider than 430 − 60.
  EXPECT_GT(ok->width(), 430 - 2 * 30);
  // A scroll maximum of 0 means all the content fits the card at this window height.
  EXPECT_EQ(notice->findChild<QScrollArea*>()->verticalScrollBar()->maximum(), 0);
}

// Starting large and then resizing checks that the card follows a later resize as well as the
// first one.
TEST_F(NoticeInWindow, FollowsANarrowWindowAndScrollsInALowOne) {
  show({1400, 800});
  window.resize(300, 220);
  pump(std::chrono::milliseconds(50));

  // 300 − 40 leaves 260 wide; at 220 high, 92 % is about 202 but the margins leave 180, so 180 is
  // the height and the content must scroll.
  EXPECT_EQ(notice->width(), 260);
  EXPECT_EQ(notice->height(), 180);
  EXPECT_GT(notice->findChild<QScrollArea*>()->verticalScrollBar()->maximum(), 0);
}

TEST(GradientActionButton, RunsItsActionOnATapAndIsAnnouncedAsAButton) {
  int taps = 0;
  // The lambda counts taps, so a count of exactly one shows a single click runs the action once.
  app::GradientActionButton button("OK", app::material_icons::kCheck, {Qt::cyan, Qt::blue}, [&] { ++taps; });
  button.resize(300, button.sizeHint().height());
  button.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&button));

  QTest::mouseClick(&button, Qt::LeftButton);

  EXPECT_EQ(taps, 1);
  QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&button);
  ASSERT_NE(accessible, nullptr);
  EXPECT_EQ(accessible->role(), QAccessible::Button);
  EXPECT_EQ(accessible->text(QAccessible::Name), "OK");
}

// inFontUcs4 checks that each glyph's code point has a glyph in the icon font built at 20 px.
TEST(MaterialIcons, TheNoticesGlyphsAreInTheIconFont) {
  const QFontMetrics metrics(app::materialIconsFont(20));
  EXPECT_TRUE(metrics.inFontUcs4(app::material_icons::kCheck.unicode()));
  EXPECT_TRUE(metrics.inFontUcs4(app::material_icons::kSystemUpdate.unicode()));
}

}  // namespace
}  // namespace mirabo::testing
