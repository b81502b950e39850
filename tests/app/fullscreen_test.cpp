/*
 * Tests enterFullscreen and restoreFullscreenSoon through the platform requests they send. A
 * PlatformRecorder on the binding's messenger captures each request with its method, arguments and
 * time. Answers held back show which steps wait for a reply.
 */
#include <gtest/gtest.h>

#include "event_loop.h"
#include "fullscreen.h"
#include "platform_recorder.h"

namespace mirabo::app {
namespace {

using namespace std::chrono_literals;
using engine::platform_methods::kSetSystemUiMode;
using engine::platform_methods::kSetSystemUiOverlayStyle;

class FullscreenTest : public ::testing::Test {
 protected:
  engine::Binding binding{"unused"};
  testing::PlatformRecorder platform{binding.messenger()};
};

TEST_F(FullscreenTest, EnterAsksForImmersiveStickyThenTransparentBarsWithoutWaitingForThem) {
  // The style request gets no answer until answerHeld, so completion shows it is not awaited.
  platform.unanswered.insert(kSetSystemUiOverlayStyle);
  testing::runVoidTask(enterFullscreen());  // completes although the style is not answered

  ASSERT_EQ(platform.requests.size(), 2u);
  EXPECT_EQ(platform.requests[0].method, kSetSystemUiMode);
  EXPECT_EQ(platform.requests[0].arguments, engine::EncodableValue("immersiveSticky"));
  EXPECT_EQ(platform.requests[1].method, kSetSystemUiOverlayStyle);
  const engine::EncodableMap transparentLight{
      {"statusBarColor", std::int64_t{0}},     {"statusBarIconBrightness", "light"},
      {"navigationBarColor", std::int64_t{0}}, {"navigationBarDividerColor", std::int64_t{0}},
      {"navigationBarIconBrightness", "light"},
  };
  EXPECT_EQ(platform.requests[1].arguments, engine::EncodableValue(transparentLight));
  // Releases the held answer and runs the loop before the test ends.
  platform.answerHeld();
  testing::pump(20ms);
}

TEST_F(FullscreenTest, EnterWaitsForTheModeAnswer) {
  platform.unanswered.insert(kSetSystemUiMode);
  bool finished = false;
  // The coroutine starts at once and stops at the unanswered mode request; finished turns true
  // only after that answer.
  auto running = [](bool& done) -> QCoro::Task<> {
    co_await enterFullscreen();
    done = true;
  }(finished);
  testing::pump(100ms);
  EXPECT_FALSE(finished);
  EXPECT_EQ(platform.named(kSetSystemUiOverlayStyle).size(), 0u);  // the style follows the answer
  platform.answerHeld();
  ASSERT_TRUE(testing::waitUntil([&] { return finished; }));
  EXPECT_EQ(platform.named(kSetSystemUiOverlayStyle).size(), 1u);
}

TEST_F(FullscreenTest, RestoreSoonSendsFourModeRequestsCountedFromTheCall) {
  restoreFullscreenSoon();
  testing::pump(1200ms);
  const auto modes = platform.named(kSetSystemUiMode);
  ASSERT_EQ(modes.size(), 4u);
  // Timers never fire early; each request comes at or after its delay from the call.
  const qint64 delays[] = {0, 80, 300, 800};
  for (std::size_t i = 0; i < modes.size(); ++i) {
    EXPECT_GE(modes[i].atMs, delays[i]) << "request " << i;
    if (i > 0) {
      EXPECT_LT(modes[i - 1].atMs, modes[i].atMs);
    }
  }
  // Counted from the call, not chained: the last one is not 80 + 300 + 800 ms late.
  EXPECT_LT(modes[3].atMs, 80 + 300 + 800);
  // Each mode request comes with one style request.
  EXPECT_EQ(platform.named(kSetSystemUiOverlayStyle).size(), 4u);

  // A further 300 ms, past the last delay, shows no fifth request.
  testing::pump(300ms);
  EXPECT_EQ(platform.named(kSetSystemUiMode).size(), 4u);  // then nothing
}

TEST_F(FullscreenTest, RequestsNobodyImplementsCompleteWithoutError) {
  // With no handler on the platform channel, no request is answered by the platform side.
  engine::Binding::instance().messenger().setMessageHandler(engine::kPlatformChannelName, nullptr);
  EXPECT_NO_THROW(testing::runVoidTask(enterFullscreen()));
}

}  // namespace
}  // namespace mirabo::app
