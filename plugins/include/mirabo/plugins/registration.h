// Registration entries of the platform plug-ins. A host calls each once, in the order
// audio player, file selector, push-messaging core, web view, with the registrar that the
// engine gives for the plug-in's name.
#pragma once

#include <string_view>

#include <mirabo/engine/embedding.h>

namespace mirabo::plugins {

inline constexpr std::string_view kAudioPlayerPluginName = "audio_player";
inline constexpr std::string_view kFileSelectorPluginName = "file_selector";
inline constexpr std::string_view kPushMessagingPluginName = "push_messaging";
inline constexpr std::string_view kWebViewPluginName = "web_view";

void registerAudioPlayerPlugin(engine::embedding::PluginRegistrar* registrar);
void registerFileSelectorPlugin(engine::embedding::PluginRegistrar* registrar);
void registerPushMessagingPlugin(engine::embedding::PluginRegistrar* registrar);
void registerWebViewPlugin(engine::embedding::PluginRegistrar* registrar);

}  // namespace mirabo::plugins
