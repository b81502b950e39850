#include <mirabo/plugins/registration.h>

namespace mirabo::plugins {

// The audio player has no backend on this engine yet; until it has, the module finds no
// audio service and reports its players as missing.
void registerAudioPlayerPlugin(engine::embedding::PluginRegistrar*) {}

}  // namespace mirabo::plugins
