// Test doubles of the plug-ins' registration entries: the real plug-ins are built on Qt,
// which cannot be had for Windows here. Each records that it was called, and with which
// registrar, so the tests see the order.
#include <string>

#include <mirabo/plugins/registration.h>

#include "test_engine.h"
#include "test_log.h"

namespace mirabo::plugins {
namespace {

void recordRegistration(std::string_view plugin, engine::embedding::PluginRegistrar* registrar) {
  host::testing::testLog("registered " + std::string(plugin) + " with registrar " +
                         (registrar != nullptr ? registrar->name : std::string("none")));
}

}  // namespace

void registerAudioPlayerPlugin(engine::embedding::PluginRegistrar* registrar) {
  recordRegistration(kAudioPlayerPluginName, registrar);
}

void registerFileSelectorPlugin(engine::embedding::PluginRegistrar* registrar) {
  recordRegistration(kFileSelectorPluginName, registrar);
}

void registerPushMessagingPlugin(engine::embedding::PluginRegistrar* registrar) {
  recordRegistration(kPushMessagingPluginName, registrar);
}

void registerWebViewPlugin(engine::embedding::PluginRegistrar* registrar) {
  recordRegistration(kWebViewPluginName, registrar);
}

}  // namespace mirabo::plugins
