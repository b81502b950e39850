/*
 * Tests the exit confirmation dialog on the home page using the ShellTest fixture. SetUp gives the
 * mirabo/app channel a handler that records each call with how many player releases had happened
 * by then, shows the home page, waits for its music to play and taps the close button, so every
 * test starts with the dialog on top. Each test then chooses stay, taps the barrier or confirms
 * closing, and checks the music, the release counts and the platform's leave request.
 */
#include <QTest>

#include <gtest/gtest.h>

#include <mirabo/engine/method_channel.h>

#include "platform_recorder.h"
#include "shell/exit_confirmation_dialog.h"
#include "shell/music_controller.h"
#include "shell_fixture.h"

namespace mirabo::app {
namespace {

using namespace std::chrono_literals;
using testing::pump;
using testing::waitUntil;

using testing::kHello;
using testing::kMusic;

class ExitTest : public testing::ShellTest {
 protected:
  void SetUp() override {
    // The host's side of the app channel: it answers closeApp as not implemented and notes
    // how far the music had been released when the request came.
    appChannel.setMethodCallHandler([this](const engine::MethodCall& call, std::unique_ptr<engine::MethodResult> r) {
      // The release count is taken when the call arrives, so releasesBefore shows whether both
      // players were released before the host was asked.
      closeRequests.push_back({call.method, audio->count(kHello, "release") + audio->count(kMusic, "release")});
      r->notImplemented();
    });
    home = showHome();
    // The dialog only matters once music is playing, since the tests check whether it keeps
    // playing.
    ASSERT_TRUE(waitUntil([&] { return home->music().isMusicPlaying(); }));
    tap("closeButton");
    ASSERT_TRUE(waitUntil([&] { return dialog() != nullptr; }));
  }

  // Null while anything other than the exit dialog is the top route.
  ExitConfirmationDialog* dialog() const { return qobject_cast<ExitConfirmationDialog*>(navigator->topWidget()); }
  void expectStillPlaying() {
    // A route count of 1 means the dialog has closed and only the home page is left.
    ASSERT_TRUE(waitUntil([&] { return navigator->routeCount() == 1; }));
    // A short pump gives any late release or request the chance to show up before the checks.
    pump(10ms);
    EXPECT_TRUE(home->music().isMusicPlaying());
    EXPECT_EQ(audio->count(kHello, "release") + audio->count(kMusic, "release"), 0);
    EXPECT_TRUE(closeRequests.empty());
    EXPECT_TRUE(platform.named(engine::platform_methods::kLeaveApplication).empty());
  }

  struct CloseRequest {
    std::string method;
    int releasesBefore;
  };
  engine::MethodChannel appChannel{binding.messenger(), "mirabo/app"};
  testing::PlatformRecorder platform{binding.messenger()};
  std::vector<CloseRequest> closeRequests;
  MiraboHomePage* home = nullptr;
};

TEST_F(ExitTest, NoKeepsTheMusicPlaying) {
  tap("stayButton");
  expectStillPlaying();
}

TEST_F(ExitTest, ATapBesideTheDialogKeepsTheMusicPlaying) {
  tapBarrier();
  expectStillPlaying();
}

TEST_F(ExitTest, CloseReleasesBothPlayersBeforeAskingTheHostThenLeavesTheApplication) {
  tap("closeAppButton");
  ASSERT_TRUE(waitUntil([&] { return !platform.named(engine::platform_methods::kLeaveApplication).empty(); }));
  ASSERT_EQ(closeRequests.size(), 1u);
  EXPECT_EQ(closeRequests[0].method, "closeApp");
  // 2 is one release for the greeting player plus one for the music player, both done before
  // closeApp was sent.
  EXPECT_EQ(closeRequests[0].releasesBefore, 2);
  EXPECT_FALSE(home->music().isMusicPlaying());
}

}  // namespace
}  // namespace mirabo::app
