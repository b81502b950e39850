/*
 * Builds the "mirabo/app" method channel, whose handler owns a speech voice and answers
 * "speakWord" calls. The handler checks the call in order: method name, then text, then voice,
 * then UTF-8. It answers as soon as speech has started or failed to start.
 */
#include "app_channel.h"

#include <string>

#include <QByteArrayView>

namespace mirabo::host {

std::unique_ptr<engine::MethodChannel> createAppChannel(engine::BinaryMessenger& messenger) {
  // Uses the system's speech voice, which may be null if this machine has no speech engine.
  return createAppChannel(messenger, createSpeechVoice());
}

std::unique_ptr<engine::MethodChannel> createAppChannel(engine::BinaryMessenger& messenger,
                                                        std::unique_ptr<SpeechVoice> voice) {
  auto channel = std::make_unique<engine::MethodChannel>(messenger, kAppChannelName);
  channel->setMethodCallHandler(
      [voice = std::shared_ptr<SpeechVoice>(std::move(voice))](const engine::MethodCall& call,
                                                              std::unique_ptr<engine::MethodResult> result) {
        handleAppCall(voice.get(), call, std::move(result));
      });
  return channel;
}

void handleAppCall(SpeechVoice* voice, const engine::MethodCall& call, std::unique_ptr<engine::MethodResult> result) {
  if (call.method != "speakWord") {
    result->notImplemented();
    return;
  }
  // Null when the arguments are not a string.
  const auto* text = call.arguments.getIf<std::string>();
  if (text == nullptr || text->empty()) {
    // Nothing to say is not a fault of the lesson.
    result->success();
    return;
  }
  if (voice == nullptr) {
    result->error("TTS_UNAVAILABLE", "The eSpeak NG speech engine is unavailable.");
    return;
  }
  // Invalid UTF-8 is rejected here, before it reaches the voice.
  if (!QByteArrayView(text->data(), static_cast<qsizetype>(text->size())).isValidUtf8()) {
    result->error("INVALID_TEXT", "The speech text is invalid.");
    return;
  }
  // The answer waits for the word to start sounding, never for it to end.
  voice->speak(*text, [result = std::shared_ptr<engine::MethodResult>(std::move(result))](bool started) {
    if (started) {
      result->success();
    } else {
      result->error("TTS_FAILED", "eSpeak NG could not speak the text.");
    }
  });
}

}  // namespace mirabo::host
