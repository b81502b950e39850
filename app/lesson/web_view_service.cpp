/*
 * Gets web view controllers from the platform service registered with the engine binding under the
 * web view service name, and runs the start-up sequence that every page shares on one of them.
 */
#include "web_view_service.h"

#include <mirabo/engine/binding.h>

namespace mirabo::app {

std::unique_ptr<plugins::WebViewController> createWebViewController() {
  const auto platform =
      engine::Binding::instance().service<plugins::WebViewPlatform>(std::string(plugins::kWebViewServiceName));
  return platform ? platform->createController() : nullptr;
}

QCoro::Task<bool> startWebView(plugins::WebViewController* controller, std::uint32_t background,
                               std::function<bool()> pageGone) {
  // This throw happens inside the coroutine, so the caller sees it when awaiting, just as it would
  // see a failure from initialize.
  if (controller == nullptr) throw plugins::WebViewException("web_view_unavailable", "This program has no web view.");
  co_await controller->initialize();
  // pageGone is checked after each wait, because the page may have closed while this was
  // suspended.
  if (pageGone()) co_return false;
  co_await controller->setPopupWindowPolicy(plugins::PopupWindowPolicy::deny);
  if (pageGone()) co_return false;
  co_await controller->setBackgroundColor(background);
  co_return !pageGone();
}

}  // namespace mirabo::app
