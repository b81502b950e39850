/*
 * Converts orientations, UI modes and overlay styles into channel values and sends them as method
 * calls on the platform channel. Every call goes through request, which treats a missing handler
 * as success. All calls except setSystemUiOverlayStyle return a task the caller awaits; the
 * overlay style is sent without waiting.
 */
#include <mirabo/engine/system_chrome.h>

#include <mirabo/engine/async.h>
#include <mirabo/engine/binding.h>
#include <mirabo/engine/method_call.h>

namespace mirabo::engine {
namespace {

const char* orientationName(DeviceOrientation o) {
  switch (o) {
    case DeviceOrientation::portraitUp: return "portraitUp";
    case DeviceOrientation::landscapeLeft: return "landscapeLeft";
    case DeviceOrientation::portraitDown: return "portraitDown";
    case DeviceOrientation::landscapeRight: return "landscapeRight";
  }
  // Reached only for a value outside the enum, which then goes out as an empty name.
  return "";
}

const char* modeName(SystemUiMode m) {
  switch (m) {
    case SystemUiMode::leanBack: return "leanBack";
    case SystemUiMode::immersive: return "immersive";
    case SystemUiMode::immersiveSticky: return "immersiveSticky";
    case SystemUiMode::edgeToEdge: return "edgeToEdge";
  }
  return "";
}

// rgba() is an unsigned 32-bit ARGB value, so it is widened to int64 to stay positive: opaque
// black is 0xFF000000, sent as 4278190080.
EncodableValue color(const QColor& c) { return static_cast<std::int64_t>(c.rgba()); }
// Any value other than light is sent as "dark".
EncodableValue brightness(Brightness b) { return b == Brightness::light ? "light" : "dark"; }

// The platform channel is optional: a request that nothing handles is not an error.
QCoro::Task<> request(std::string method, EncodableValue arguments) {
  // A new channel object is made for each request, over the binding's messenger.
  MethodChannel channel(Binding::instance().messenger(), kPlatformChannelName);
  try {
    // Only MissingPluginException is swallowed; any other failure reaches whoever awaits the task.
    co_await invokeMethod(channel, std::move(method), std::move(arguments));
  } catch (const MissingPluginException&) {
  }
}

}  // namespace

namespace system_chrome {

QCoro::Task<> setPreferredOrientations(std::vector<DeviceOrientation> orientations) {
  EncodableList names;
  // Order and duplicates are kept as given, and an empty list is sent as an empty list.
  for (auto o : orientations) names.emplace_back(orientationName(o));
  co_await request(platform_methods::kSetPreferredOrientations, names);
}

QCoro::Task<> setEnabledSystemUiMode(SystemUiMode mode) {
  co_await request(platform_methods::kSetSystemUiMode, modeName(mode));
}

void setSystemUiOverlayStyle(const SystemUiOverlayStyle& style) {
  EncodableMap map{
      {"statusBarColor", color(style.statusBarColor)},
      {"statusBarIconBrightness", brightness(style.statusBarIconBrightness)},
      {"navigationBarColor", color(style.navigationBarColor)},
      {"navigationBarDividerColor", color(style.navigationBarDividerColor)},
      {"navigationBarIconBrightness", brightness(style.navigationBarIconBrightness)},
  };
  // Not awaited, so this returns before the platform answers.
  unawaited(request(platform_methods::kSetSystemUiOverlayStyle, map));
}

}  // namespace system_chrome

namespace system_navigator {
// Sent with empty arguments.
QCoro::Task<> pop() { co_await request(platform_methods::kLeaveApplication, {}); }
}  // namespace system_navigator

}  // namespace mirabo::engine
