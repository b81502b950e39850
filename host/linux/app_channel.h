// The app method channel "mirabo/app": the host's own services for the application module.
#pragma once

#include <memory>

#include <mirabo/engine/method_channel.h>

#include "speech/speech_voice.h"

namespace mirabo::host {

inline constexpr const char* kAppChannelName = "mirabo/app";

// Creates the channel on `messenger` with the host's call handler and the system's speech
// voice. The handler owns the voice, so speech stops and the voice goes with the channel.
std::unique_ptr<engine::MethodChannel> createAppChannel(engine::BinaryMessenger& messenger);

// The same with the given voice; none means this machine has no speech engine.
std::unique_ptr<engine::MethodChannel> createAppChannel(engine::BinaryMessenger& messenger,
                                                        std::unique_ptr<SpeechVoice> voice);

// Answers one call: "speakWord" speaks its text with `voice` (which may be null) and answers
// once speaking has started; every other method is not implemented.
void handleAppCall(SpeechVoice* voice, const engine::MethodCall& call, std::unique_ptr<engine::MethodResult> result);

}  // namespace mirabo::host
