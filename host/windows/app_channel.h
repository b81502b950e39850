// The app method channel: the host's own services for the application module.
#pragma once

#include <string>
#include <string_view>

#include <windows.h>
#include <sapi.h>

#include <mirabo/engine/method_channel.h>

namespace mirabo::host {

inline constexpr std::string_view kAppChannelName = "mirabo/app";

// Answers one call on the app channel: "speakWord" speaks its text with `voice` (which may be
// null), every other method is not implemented.
void handleAppCall(ISpVoice* voice, const engine::MethodCall& call, engine::MethodResult& result);

// Invalid UTF-8 gives the empty string, as does empty input.
std::wstring utf16FromUtf8(std::string_view text);

}  // namespace mirabo::host
