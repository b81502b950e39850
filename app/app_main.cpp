#include "app_main.h"

#include <mirabo/engine/binding.h>
#include <mirabo/engine/system_chrome.h>

#include "fullscreen.h"
#include "my_app.h"
#include "notify/push_notification_service.h"

namespace mirabo::app {

QCoro::Task<> appMain() {
  // The engine that loaded this module is running: its channels work before the first frame.
  engine::Binding& binding = engine::Binding::instance();
  // Nothing is drawn before push messaging has started up (or given up).
  co_await PushNotificationService::initialize();
  // Filled step by step: g++ 12 rejects a braced list as a coroutine call's argument here.
  std::vector<engine::DeviceOrientation> landscape;
  landscape.push_back(engine::DeviceOrientation::landscapeLeft);
  landscape.push_back(engine::DeviceOrientation::landscapeRight);
  co_await engine::system_chrome::setPreferredOrientations(std::move(landscape));
  co_await enterFullscreen();
  binding.runApp(myApp());
}

}  // namespace mirabo::app
