/*
 * Asks the engine's system chrome for immersive-sticky mode with transparent bars and light icons,
 * and repeats that request from timers.
 */
#include "fullscreen.h"

#include <chrono>

#include <QCoreApplication>
#include <QTimer>

#include <mirabo/engine/async.h>
#include <mirabo/engine/system_chrome.h>

namespace mirabo::app {

using namespace std::chrono_literals;
namespace chrome = engine::system_chrome;

QCoro::Task<> enterFullscreen() {
  // The overlay style is applied only after the mode request has resolved.
  co_await chrome::setEnabledSystemUiMode(engine::SystemUiMode::immersiveSticky);
  chrome::setSystemUiOverlayStyle({
      .statusBarColor = Qt::transparent,
      .statusBarIconBrightness = engine::Brightness::light,
      .navigationBarColor = Qt::transparent,
      .navigationBarDividerColor = Qt::transparent,
      .navigationBarIconBrightness = engine::Brightness::light,
  });
}

void restoreFullscreenSoon() {
  engine::unawaited(enterFullscreen());
  // The timers use the application instance as their context, so a callback whose context is
  // already destroyed does not run.
  for (auto delay : {80ms, 300ms, 800ms}) {
    // Bars can come back while a page settles; asking again over the next moments catches that.
    QTimer::singleShot(delay, QCoreApplication::instance(), [] { engine::unawaited(enterFullscreen()); });
  }
}

}  // namespace mirabo::app
