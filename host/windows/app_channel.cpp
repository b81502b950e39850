#include "app_channel.h"

#include <windows.h>

namespace mirabo::host {

void handleAppCall(ISpVoice* voice, const engine::MethodCall& call, engine::MethodResult& result) {
  if (call.method != "speakWord") {
    result.notImplemented();
    return;
  }
  const auto* text = call.arguments.getIf<std::string>();
  if (text == nullptr || text->empty()) {
    // Nothing to say is not a fault of the lesson.
    result.success();
    return;
  }
  if (voice == nullptr) {
    result.error("TTS_UNAVAILABLE", "Windows Speech API is unavailable.");
    return;
  }
  const std::wstring wide = utf16FromUtf8(*text);
  if (wide.empty()) {
    result.error("INVALID_TEXT", "The speech text is invalid.");
    return;
  }
  // Asynchronous, and a new word cuts off the one before it; the reply does not wait for
  // the word to be heard.
  if (FAILED(voice->Speak(wide.c_str(), SPF_ASYNC | SPF_PURGEBEFORESPEAK, nullptr))) {
    result.error("TTS_FAILED", "Windows could not speak the text.");
    return;
  }
  result.success();
}

std::wstring utf16FromUtf8(std::string_view text) {
  if (text.empty()) {
    return {};
  }
  const int inputLength = static_cast<int>(text.size());
  const int length = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), inputLength, nullptr, 0);
  if (length <= 0) {
    return {};
  }
  std::wstring result(static_cast<std::size_t>(length), L'\0');
  if (MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), inputLength, result.data(), length) == 0) {
    return {};
  }
  return result;
}

}  // namespace mirabo::host
