// Test double for the speech voice: scripts the engine's answer, records the texts it is given.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "speech/speech_voice.h"

namespace mirabo::host::testing {

struct VoiceLog {
  std::vector<std::string> texts;
  std::vector<SpeechVoice::Started> waiting;  // callers not yet told, when answers are held
  bool destroyed = false;
};

class SpeechVoiceDouble final : public SpeechVoice {
 public:
  enum class Answer { Started, Refused, Held };

  SpeechVoiceDouble(std::shared_ptr<VoiceLog> log, Answer answer) : log_(std::move(log)), answer_(answer) {}
  ~SpeechVoiceDouble() override { log_->destroyed = true; }

  void speak(std::string text, Started onStarted) override {
    log_->texts.push_back(std::move(text));
    if (answer_ == Answer::Held) {
      log_->waiting.push_back(std::move(onStarted));
    } else {
      onStarted(answer_ == Answer::Started);
    }
  }

 private:
  std::shared_ptr<VoiceLog> log_;
  Answer answer_;
};

}  // namespace mirabo::host::testing
