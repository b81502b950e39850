/*
 * Tests the home page's path from a tile tap to the lesson page, using the fixture's scripted pack
 * manager, manual clock and recording audio service. Each tap calls ensurePack, and the test then
 * answers, fails or reports progress on that request. Moving the clock past kDialogThreshold or
 * kReadyPause decides whether the download dialog appears and when it gives way to the lesson.
 * Each test then checks the route stack, the snack bar text and the pause and play calls of the
 * two music players. The last two tests check the accessibility labels of tiles and buttons and
 * the speaker button's swap.
 */
#include <QTest>

#include <gtest/gtest.h>

#include "asset_pack_manager/asset_pack_exception.h"
#include "lesson/windows_lesson_web_view_page.h"
#include "shell/animated_picture.h"
#include "shell/asset_download_dialog.h"
#include "shell/image_button.h"
#include "shell/kids_progress_bar.h"
#include "shell/music_controller.h"
#include "shell/shell_text.h"
#include "shell_fixture.h"

namespace mirabo::app {
namespace {

using namespace std::chrono_literals;
using testing::pump;
using testing::waitUntil;

using testing::kHello;
using testing::kMusic;
// The entry path handed back by the scripted manager. The lesson page is expected to open it
// unchanged.
const QString kEntry = "/content/mirabo_content/songs/index.html";

class OpenActivityTest : public testing::ShellTest {
 protected:
  void SetUp() override {
    home = showHome();
    // Every test starts with the music already playing, so the pause counts below begin at zero.
    ASSERT_TRUE(waitUntil([&] { return home->music().isMusicPlaying(); }));
  }

  // Both helpers return null unless the top route is of that type, so they also serve as presence
  // checks.
  AssetDownloadDialog* dialog() const { return qobject_cast<AssetDownloadDialog*>(navigator->topWidget()); }
  WindowsLessonWebViewPage* lesson() const { return qobject_cast<WindowsLessonWebViewPage*>(navigator->topWidget()); }
  QString floatingText() const {
    QWidget* bar = navigator->currentSnackBar();
    // The result is an empty string when no snack bar is up or it has no label named
    // floatingMessageText.
    auto* text = bar != nullptr ? bar->findChild<TextLabel*>("floatingMessageText") : nullptr;
    return text != nullptr ? text->plainText() : QString();
  }
  // Pops the lesson page and waits until the attempt is over.
  void closeLesson() {
    navigator->pop();
    // isOpeningAsset turning false marks the end of the attempt. The short pump lets the resumed
    // music start before the caller checks it.
    ASSERT_TRUE(waitUntil([&] { return !home->isOpeningAsset(); }));
    pump(10ms);
  }

  MiraboHomePage* home = nullptr;
};

TEST_F(OpenActivityTest, ACurrentPackOpensTheLessonAtOnceWithoutDialogOrPause) {
  tap("tile4");
  ASSERT_EQ(packs.requests, std::vector<QString>{"songs"});
  // The answer comes before the clock moves, so the pack is ready within the threshold and no
  // dialog is shown.
  packs.answer(kEntry);

  ASSERT_TRUE(waitUntil([&] { return lesson() != nullptr; }));
  EXPECT_EQ(lesson()->filePath(), kEntry);
  EXPECT_EQ(audio->count(kHello, "pause"), 1);
  EXPECT_EQ(audio->count(kMusic, "pause"), 1);
  EXPECT_TRUE(home->music().isLessonOpen());
  // The dialog timer started at the tap is still waiting on the manual clock. Advancing past the
  // threshold next proves that its cancelled wake-up does nothing.
  EXPECT_EQ(clock.pendingCount(), 1u);  // only the cancelled dialog timer
  advance(MiraboHomePage::kDialogThreshold);
  EXPECT_NE(lesson(), nullptr);  // no dialog came up over it

  // Back: the tiles work again and the music starts afresh with the English greeting.
  const std::size_t greetingsBefore = audio->playsOf(kHello).size();
  closeLesson();
  EXPECT_FALSE(home->music().isLessonOpen());
  EXPECT_TRUE(home->music().isMusicPlaying());
  ASSERT_EQ(audio->playsOf(kHello).size(), greetingsBefore + 1);
  EXPECT_EQ(audio->playsOf(kHello).back().source, "hello_eng.mp3");
}

TEST_F(OpenActivityTest, ASlowPackShowsTheDialogWithEveryReportThenTheReadyFormBeforeTheLesson) {
  tap("tile1");
  ASSERT_EQ(packs.requests, std::vector<QString>{"learning"});
  advance(MiraboHomePage::kDialogThreshold);
  ASSERT_NE(dialog(), nullptr);
  // Before any report, the dialog shows the initial state: its message, 0% and load_start.gif.
  EXPECT_EQ(dialog()->messageText(), PackDownloadState::initial().message);
  EXPECT_EQ(dialog()->percentText(), "0%");
  EXPECT_TRUE(dialog()->picture()->file().endsWith("load_start.gif"));
  EXPECT_EQ(audio->count(kHello, "pause"), 0);  // the music goes on meanwhile

  packs.report(0.425, "downloading");
  EXPECT_EQ(dialog()->messageText(), "downloading");
  // A progress of 0.425 is 42.5%, which is shown rounded as 43%, while the bar keeps the exact
  // 0.425.
  EXPECT_EQ(dialog()->percentText(), "43%");
  EXPECT_DOUBLE_EQ(dialog()->bar()->value(), 0.425);

  packs.answer(kEntry);
  // The answer resumes waiting work, so the test polls until the ready form shows 100% and
  // load_finished.gif.
  ASSERT_TRUE(waitUntil([&] { return dialog() != nullptr && dialog()->percentText() == "100%"; }));
  EXPECT_EQ(dialog()->messageText(), PackDownloadState::ready().message);
  EXPECT_TRUE(dialog()->picture()->file().endsWith("load_finished.gif"));
  // The dialog cannot be closed by the user.
  tapBarrier();
  EXPECT_NE(dialog(), nullptr);

  // The dialog stays for the whole ready pause, and the last millisecond swaps it for the lesson.
  // A route count of 2 (home plus lesson) shows the dialog was removed, not left under the lesson.
  advance(MiraboHomePage::kReadyPause - 1ms);
  EXPECT_NE(dialog(), nullptr);
  advance(1ms);
  ASSERT_TRUE(waitUntil([&] { return lesson() != nullptr; }));
  EXPECT_EQ(navigator->routeCount(), 2);
  // The music is paused only when the lesson opens, not while the dialog was up.
  EXPECT_EQ(audio->count(kMusic, "pause"), 1);
}

TEST_F(OpenActivityTest, AFailureWithinTheThresholdShowsOnlyTheFloatingMessage) {
  tap("tile2");
  // The failure comes before the threshold, so advancing afterwards raises no dialog and the route
  // count stays 1.
  packs.fail(AssetPackException("pack failed"));
  ASSERT_TRUE(waitUntil([&] { return !home->isOpeningAsset(); }));
  EXPECT_EQ(floatingText(), "pack failed");
  advance(MiraboHomePage::kDialogThreshold);
  EXPECT_EQ(navigator->routeCount(), 1);
  EXPECT_EQ(audio->count(kHello, "pause"), 0);  // the music was not touched
  EXPECT_TRUE(home->music().isMusicPlaying());

  tap("tile3");  // the tiles work again
  // The requests accumulate: "poster" from tile2, then "coloring" from tile3, which shows a new
  // tap is accepted once the failed attempt ends.
  EXPECT_EQ(packs.requests, (std::vector<QString>{"poster", "coloring"}));
}

TEST_F(OpenActivityTest, AFailureAfterTheDialogAppearedClosesIt) {
  tap("tile2");
  advance(MiraboHomePage::kDialogThreshold);
  ASSERT_NE(dialog(), nullptr);
  // A failure while the dialog is up closes it and shows the exception's own text.
  packs.fail(AssetPackException("the server refused"));
  ASSERT_TRUE(waitUntil([&] { return !home->isOpeningAsset(); }));
  EXPECT_EQ(navigator->routeCount(), 1);
  EXPECT_EQ(floatingText(), "the server refused");
}

TEST_F(OpenActivityTest, AnyOtherFailureRecoversWithTheCheckYourConnectionMessage) {
  tap("tile5");
  advance(MiraboHomePage::kDialogThreshold);
  ASSERT_NE(dialog(), nullptr);
  // An error that is not an AssetPackException shows manifestUnavailable instead of its own text,
  // and the next tap still starts a request.
  packs.fail(std::runtime_error("connection reset"));
  ASSERT_TRUE(waitUntil([&] { return !home->isOpeningAsset(); }));
  EXPECT_EQ(navigator->routeCount(), 1);
  EXPECT_EQ(floatingText(), asset_pack_texts::manifestUnavailable);
  tap("tile6");
  EXPECT_EQ(packs.requests.size(), 2u);
}

TEST_F(OpenActivityTest, ProgressAboveOneShowsAFullBarAndOneHundredPercent) {
  tap("tile0");
  ASSERT_EQ(packs.requests, std::vector<QString>{"flashcards"});
  advance(MiraboHomePage::kDialogThreshold);
  ASSERT_NE(dialog(), nullptr);
  // Progress is clamped to 0..1: 1.7 shows 100% with a full bar, and -0.3 shows 0%.
  packs.report(1.7, "almost");
  EXPECT_EQ(dialog()->percentText(), "100%");
  EXPECT_DOUBLE_EQ(dialog()->bar()->value(), 1.0);
  packs.report(-0.3, "again");
  EXPECT_EQ(dialog()->percentText(), "0%");
}

TEST_F(OpenActivityTest, ASecondTapIsIgnoredWhileTheDialogOrTheLessonIsUp) {
  tap("tile1");
  advance(MiraboHomePage::kDialogThreshold);
  ASSERT_NE(dialog(), nullptr);
  // This click on tile2 while the dialog is up must not start a request.
  QTest::mouseClick(home->findChild<QWidget*>("tile2"), Qt::LeftButton);
  packs.answer(kEntry);
  ASSERT_TRUE(waitUntil([&] { return dialog() != nullptr && dialog()->percentText() == "100%"; }));
  advance(MiraboHomePage::kReadyPause);
  ASSERT_TRUE(waitUntil([&] { return lesson() != nullptr; }));
  QTest::mouseClick(home->findChild<QWidget*>("tile3"), Qt::LeftButton);
  // Only "learning" is recorded, so the taps during the dialog and during the lesson were both
  // ignored.
  EXPECT_EQ(packs.requests, std::vector<QString>{"learning"});
}

TEST_F(OpenActivityTest, ClosingTheLessonWhileMutedLeavesTheMusicPaused) {
  // Muting first means that closing the lesson must leave the music paused and must not replay the
  // greeting.
  tap("speakerButton");
  ASSERT_TRUE(home->music().isMusicMuted());
  tap("tile4");
  packs.answer(kEntry);
  ASSERT_TRUE(waitUntil([&] { return lesson() != nullptr; }));
  const std::size_t plays = audio->playsOf(kHello).size();
  closeLesson();
  EXPECT_FALSE(home->music().isMusicPlaying());
  EXPECT_EQ(audio->playsOf(kHello).size(), plays);
}

TEST_F(OpenActivityTest, TilesAndButtonsCarryTheirAccessibilityLabels) {
  const char* const labels[] = {"Flashcards",  "Learning Books", "Poster Learning", "Coloring Books",
                                "Kids Songs", "Kids Stories",   "Card 7",          "Card 8"};
  // tile0 to tile7 carry the labels in this order.
  for (int i = 0; i < 8; ++i) {
    auto* tile = home->findChild<QWidget*>(QString("tile%1").arg(i));
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(tile->accessibleName(), labels[i]);
  }
  EXPECT_EQ(home->findChild<QWidget*>("closeButton")->accessibleName(), "Close");
  bool logoFound = false;
  // Any AnimatedPicture labelled "Mirabo" counts as the logo.
  for (auto* picture : home->findChildren<AnimatedPicture*>()) logoFound |= picture->accessibleName() == "Mirabo";
  EXPECT_TRUE(logoFound);
}

TEST_F(OpenActivityTest, TheSpeakerButtonSwapsItsPictureAndLabelAtOnce) {
  auto* speaker = home->findChild<ImageButton*>("speakerButton");
  ASSERT_NE(speaker, nullptr);
  // While the music plays, the button shows speaker-off.png and offers muting. A single tap swaps
  // both the picture and the label at once.
  EXPECT_EQ(speaker->imageAsset(), "assets/speaker-off.png");
  EXPECT_EQ(speaker->accessibleName(), "Mute background music");
  tap("speakerButton");
  EXPECT_EQ(speaker->imageAsset(), "assets/speaker-on.png");
  EXPECT_EQ(speaker->accessibleName(), "Unmute background music");
}

}  // namespace
}  // namespace mirabo::app
