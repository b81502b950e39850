/*
 * Runs the app's startup routine against a recording double of the platform channel. It checks the
 * order of the first platform requests (preferred orientations, then the system UI mode) and the
 * root app it configures, whose home page is the splash page.
 */
#include <gtest/gtest.h>

#include "app_main.h"
#include "event_loop.h"
#include "platform_recorder.h"
#include "shell/splash_page.h"

namespace mirabo::app {
namespace {

using engine::platform_methods::kSetPreferredOrientations;
using engine::platform_methods::kSetSystemUiMode;

TEST(Startup, OrientationThenFullScreenThenTheRootWithTheSplashPage) {
  engine::Binding binding("unused");
  testing::PlatformRecorder platform(binding.messenger());

  // The recorder answers each request at once, so any await in appMain on the platform channel can
  // complete inside this call.
  testing::runVoidTask(appMain());

  ASSERT_GE(platform.requests.size(), 2u);
  EXPECT_EQ(platform.requests[0].method, kSetPreferredOrientations);
  EXPECT_EQ(platform.requests[0].arguments, engine::EncodableValue(engine::EncodableList{"landscapeLeft", "landscapeRight"}));
  EXPECT_EQ(platform.requests[1].method, kSetSystemUiMode);
  // No view attached here: the root is configured but has nowhere to go.
  ASSERT_TRUE(binding.hasApp());
  EXPECT_EQ(binding.app()->title, "Mirabo");
  EXPECT_EQ(binding.app()->locale, QLocale(QLocale::English, QLocale::UnitedStates));
  EXPECT_EQ(binding.app()->themeAnimationDuration, std::chrono::milliseconds(200));
  // The test takes ownership of the page home() returns, so it is deleted when the test ends.
  std::unique_ptr<engine::Page> first(binding.app()->home());
  EXPECT_NE(dynamic_cast<MiraboSplashPage*>(first.get()), nullptr);
}

}  // namespace
}  // namespace mirabo::app
