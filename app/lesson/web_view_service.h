// Web view instances for the pages, from the backend that the host registered.
#pragma once

#include <functional>
#include <memory>

#include <mirabo/plugins/web_view.h>

namespace mirabo::app {

// A new, uninitialised instance; null when no backend is registered.
std::unique_ptr<plugins::WebViewController> createWebViewController();

// The first set-up steps every web view page takes, each after the one before: initialise
// `controller`, deny pop-up windows, set the background colour (0xAARRGGBB). Completes with
// false as soon as `pageGone` holds after a step, and then touches `controller` no more.
// A missing backend (null) fails the way a backend that cannot start does.
QCoro::Task<bool> startWebView(plugins::WebViewController* controller, std::uint32_t background,
                               std::function<bool()> pageGone);

}  // namespace mirabo::app
