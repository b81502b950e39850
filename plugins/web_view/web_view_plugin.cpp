#include <mirabo/plugins/registration.h>

namespace mirabo::plugins {

// The web view has no backend on this engine yet; until it has, lesson pages find no web
// view service.
void registerWebViewPlugin(engine::embedding::PluginRegistrar*) {}

}  // namespace mirabo::plugins
