/*
 * Tests the splash page shown first in the navigator. The page asks the pack manager for the
 * shared pack, plays its tune in a loop and shows the reported progress text and fraction. It
 * hands over to the home page only once both the minimum display time has passed and the pack
 * request has ended. Each test gets a fresh navigator and page from startSplash, drives the
 * scripted pack manager `packs` and moves time with `advance`. The home page receives the folder
 * above the shared pack's folder, or no folder at all after a failure.
 */
#include <gtest/gtest.h>

#include "asset_pack_manager/asset_pack_exception.h"
#include "shell/kids_progress_bar.h"
#include "shell/shell_text.h"
#include "shell/splash_page.h"
#include "shell_fixture.h"

namespace mirabo::app {
namespace {

using namespace std::chrono_literals;
using testing::pump;
using testing::waitUntil;

// Index of the splash page's player in the recorded audio calls.
constexpr int kSplash = 0;
// Status the page must show after any kind of failure; compared verbatim.
const QString kOfflineText = "အင်တာနက်မရှိလည်း ရပြီးသားသင်ခန်းစာတွေ သုံးလို့ရပါတယ်";

class SplashTest : public testing::ShellTest {
 protected:
  void SetUp() override { startSplash(); }

  // Called by SetUp and again by tests that change the services first, so each call must rebuild
  // everything the page depends on.
  void startSplash() {
    // Clears requests from an earlier page so the assertion below sees only this page's request.
    packs.requests.clear();
    navigator = std::make_unique<engine::Navigator>();
    navigator->resize(1280, 720);
    navigator->show();
    // The navigator owns the page once it is root; the QPointer only observes it.
    splash = new MiraboSplashPage(services());
    navigator->setRoot(splash);
    // Gives the page time to issue its pack request before the check.
    pump(10ms);
    ASSERT_EQ(packs.requests, std::vector<QString>{"shared_assets"});
  }

  QString status() const { return splash->findChild<TextLabel*>("splashStatus")->plainText(); }
  // Null while the splash is still on top, which is why tests poll it with waitUntil.
  MiraboHomePage* home() const { return qobject_cast<MiraboHomePage*>(navigator->topWidget()); }

  // Turns null when the page is deleted, which lets tests see the end of the fade.
  QPointer<MiraboSplashPage> splash;
};

// The release mode must be set before play; after the handover the third recorded call must be
// stop.
TEST_F(SplashTest, PlaysItsTuneInALoopAndStopsItWhenLeaving) {
  const std::vector<testing::AudioCall> start{{kSplash, "setReleaseMode", "loop", -1},
                                              {kSplash, "play", "main.mp3", 1.0}};
  EXPECT_EQ(audio->callsOf(kSplash), start);
  packs.answer("/data/mirabo_content/shared_assets/index.html");
  advance(MiraboSplashPage::kMinimumDisplay);
  ASSERT_TRUE(waitUntil([&] { return home() != nullptr; }));
  EXPECT_EQ(audio->callsOf(kSplash).at(2).op, "stop");
}

// A pack that is ready at once still keeps the page up for the full minimum: at kMinimumDisplay -
// 1ms there is no home page, and 1ms later there is.
TEST_F(SplashTest, ACurrentPackWaitsOutTheTwoSecondsThenHandsOverTheSharedFolder) {
  packs.report(1.0, asset_pack_texts::ready);
  packs.answer("/data/mirabo_content/shared_assets/index.html");
  pump(10ms);
  EXPECT_EQ(status(), asset_pack_texts::ready);
  EXPECT_DOUBLE_EQ(splash->findChild<KidsProgressBar*>()->value(), 1.0);

  advance(MiraboSplashPage::kMinimumDisplay - 1ms);
  EXPECT_EQ(home(), nullptr);
  advance(1ms);
  ASSERT_TRUE(waitUntil([&] { return home() != nullptr; }));
  // The entry ".../mirabo_content/shared_assets/index.html" gives the folder two levels up.
  EXPECT_EQ(home()->sharedAssetDirectory(), QString("/data/mirabo_content"));
  // The fade ends with the splash page gone for good.
  ASSERT_TRUE(waitUntil([&] { return splash.isNull(); }));
  // The home page replaces the splash rather than being stacked above it.
  EXPECT_EQ(navigator->routeCount(), 1);
}

// The reverse order: the minimum passes first, then the page waits for the answer and shows the
// reported message as it is.
TEST_F(SplashTest, ASlowInstallHoldsThePageUntilItEnds) {
  advance(MiraboSplashPage::kMinimumDisplay);
  packs.report(0.3, "downloading");
  pump(10ms);
  EXPECT_EQ(status(), "downloading");
  EXPECT_EQ(home(), nullptr);
  packs.answer("/data/mirabo_content/shared_assets/index.html");
  ASSERT_TRUE(waitUntil([&] { return home() != nullptr; }));
  EXPECT_EQ(home()->sharedAssetDirectory(), QString("/data/mirabo_content"));
}

// A pack manager exception and a plain runtime_error must end the same way.
TEST_F(SplashTest, AnyFailureShowsTheOfflineTextAndTheHomePageOpensWithoutASharedFolder) {
  struct Case {
    const char* name;
    std::function<void(testing::ScriptedPackManager&)> fail;
  };
  const Case cases[] = {
      {"pack manager's failure", [](auto& p) { p.fail(AssetPackException("no manifest")); }},
      {"transport failure", [](auto& p) { p.fail(std::runtime_error("connection reset")); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Restarts even on the first case so every case starts from the same clean page.
    startSplash();
    packs.report(0.2, "checking");
    c.fail(packs);
    pump(10ms);
    EXPECT_EQ(status(), kOfflineText);
    // The failure changes the text only; the bar keeps the last reported fraction.
    EXPECT_DOUBLE_EQ(splash->findChild<KidsProgressBar*>()->value(), 0.2);  // the last fraction stays
    advance(MiraboSplashPage::kMinimumDisplay);
    ASSERT_TRUE(waitUntil([&] { return home() != nullptr && splash.isNull(); }));
    EXPECT_EQ(home()->sharedAssetDirectory(), std::nullopt);
  }
}

// The audio service is removed before the page is rebuilt, so the page finds no player at all.
TEST_F(SplashTest, WithoutAnAudioServiceThePageGoesOnSilently) {
  binding.publish(plugins::kAudioPlayerService, nullptr);
  startSplash();
  const std::size_t calls = audio->calls.size();
  packs.answer("/data/mirabo_content/shared_assets/index.html");
  advance(MiraboSplashPage::kMinimumDisplay);
  ASSERT_TRUE(waitUntil([&] { return home() != nullptr; }));
  // An unchanged call count shows the page made no audio calls.
  EXPECT_EQ(audio->calls.size(), calls);
}

}  // namespace
}  // namespace mirabo::app
