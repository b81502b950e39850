/*
 * Passes each platform plug-in the registrar the engine keeps under that plug-in's name; the
 * plug-in then publishes its services through it.
 */
#include "plugin_registration.h"

#include <mirabo/plugins/registration.h>

namespace mirabo::host {

void registerPlugins(engine::embedding::Engine* engineHandle) {
  using engine::embedding::engineRegistrar;
  plugins::registerAudioPlayerPlugin(engineRegistrar(engineHandle, plugins::kAudioPlayerPluginName));
  plugins::registerFileSelectorPlugin(engineRegistrar(engineHandle, plugins::kFileSelectorPluginName));
  plugins::registerPushMessagingPlugin(engineRegistrar(engineHandle, plugins::kPushMessagingPluginName));
  plugins::registerWebViewPlugin(engineRegistrar(engineHandle, plugins::kWebViewPluginName));
}

}  // namespace mirabo::host
