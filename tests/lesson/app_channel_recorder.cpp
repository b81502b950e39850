/*
 * Registers a handler on "mirabo/app" that appends each call to calls before choosing an answer,
 * so held and refused calls are recorded too. A method absent from answers gets notImplemented.
 * Held results stay in held_ until releaseHeld answers them with success and empties the list.
 */
#include "app_channel_recorder.h"

namespace mirabo::testing {

AppChannelRecorder::AppChannelRecorder(engine::BinaryMessenger& messenger) : channel_(messenger, "mirabo/app") {
  channel_.setMethodCallHandler([this](const engine::MethodCall& call, std::unique_ptr<engine::MethodResult> result) {
    calls.push_back({call.method, call.arguments});
    const auto answer = answers.find(call.method);
    switch (answer == answers.end() ? Answer::notImplemented : answer->second) {
      case Answer::success:
        result->success();
        break;
      case Answer::error:
        result->error("TTS_FAILED", "Windows could not speak the text.");
        break;
      case Answer::notImplemented:
        result->notImplemented();
        break;
      case Answer::hold:
        held_.push_back(std::move(result));
        break;
    }
  });
}

void AppChannelRecorder::releaseHeld() {
  for (auto& result : held_) result->success();
  held_.clear();
}

}  // namespace mirabo::testing
