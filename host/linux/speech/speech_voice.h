// The voice that speaks words for the application module.
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace mirabo::host {

// Speaks one text at a time: a new text cuts off the one before it. Destroying the voice
// stops any speech at once.
class SpeechVoice {
 public:
  // Runs once, later, on the thread that called speak(): true when the text has started to
  // sound, or when a newer text replaced it first (it was taken and then cut off, as any word
  // is by the next one); false when the speech engine refused it.
  using Started = std::function<void(bool started)>;

  virtual ~SpeechVoice() = default;
  // `text` is valid UTF-8 and passed to the engine unchanged. Never waits for synthesis.
  virtual void speak(std::string text, Started onStarted) = 0;
};

// The system's voice playing through the default audio output, or null when there is no
// speech engine on this machine.
std::unique_ptr<SpeechVoice> createSpeechVoice();

}  // namespace mirabo::host
