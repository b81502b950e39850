// The voice on espeak-ng: synthesis on a worker thread, playing on the owner's thread.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>

#include <QObject>
#include <QThreadPool>

#include "audio_output.h"
#include "espeak_synthesizer.h"
#include "speech_voice.h"

namespace mirabo::host {

class EspeakVoice final : public QObject, public SpeechVoice {
  Q_OBJECT
 public:
  EspeakVoice(std::unique_ptr<EspeakSynthesizer> synthesizer, std::unique_ptr<AudioOutput> output);
  // Stops speech at once: abandons synthesis in progress and silences the output.
  ~EspeakVoice() override;

  void speak(std::string text, Started onStarted) override;

 private:
  void onSynthesized(std::uint64_t number, std::optional<Sound> sound);
  // Tells the waiting caller that its text was taken, if one waits.
  void releaseWaiting();

  std::unique_ptr<EspeakSynthesizer> synthesizer_;
  std::unique_ptr<AudioOutput> output_;
  // Counts the texts asked for; synthesis of any earlier one gives up as soon as it sees a newer.
  std::atomic<std::uint64_t> latest_{0};
  Started waiting_;  // the caller of the latest text until it has started
  // One worker: espeak-ng synthesises one text at a time. Declared last, so it is gone, with
  // its work finished, before the synthesizer it uses.
  QThreadPool worker_;
};

}  // namespace mirabo::host
