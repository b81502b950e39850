// Requests to the platform about orientation, system bars and leaving the application.
// They travel over the engine's optional platform channel: where nothing implements a
// request, it completes normally without effect.
#pragma once

#include <vector>

#include <QColor>

#include <qcoro/qcorotask.h>

namespace mirabo::engine {

inline constexpr const char* kPlatformChannelName = "mirabo/platform";

namespace platform_methods {
inline constexpr const char* kSetPreferredOrientations = "setPreferredOrientations";
inline constexpr const char* kSetSystemUiMode = "setSystemUiMode";
inline constexpr const char* kSetSystemUiOverlayStyle = "setSystemUiOverlayStyle";
inline constexpr const char* kLeaveApplication = "leaveApplication";
}  // namespace platform_methods

enum class DeviceOrientation { portraitUp, landscapeLeft, portraitDown, landscapeRight };
enum class SystemUiMode { leanBack, immersive, immersiveSticky, edgeToEdge };
enum class Brightness { light, dark };

struct SystemUiOverlayStyle {
  QColor statusBarColor;
  Brightness statusBarIconBrightness = Brightness::light;
  QColor navigationBarColor;
  QColor navigationBarDividerColor;
  Brightness navigationBarIconBrightness = Brightness::light;
};

namespace system_chrome {
QCoro::Task<> setPreferredOrientations(std::vector<DeviceOrientation> orientations);
QCoro::Task<> setEnabledSystemUiMode(SystemUiMode mode);
// Queued: the caller does not wait for the platform.
void setSystemUiOverlayStyle(const SystemUiOverlayStyle& style);
}  // namespace system_chrome

namespace system_navigator {
// Asks the platform to leave the application.
QCoro::Task<> pop();
}  // namespace system_navigator

}  // namespace mirabo::engine
