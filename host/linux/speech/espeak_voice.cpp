#include "espeak_voice.h"

#include <utility>

namespace mirabo::host {

EspeakVoice::EspeakVoice(std::unique_ptr<EspeakSynthesizer> synthesizer, std::unique_ptr<AudioOutput> output)
    : synthesizer_(std::move(synthesizer)), output_(std::move(output)) {
  worker_.setMaxThreadCount(1);
}

EspeakVoice::~EspeakVoice() {
  ++latest_;
  worker_.waitForDone();  // short: synthesis stops at its next chunk
  output_->stop();
  releaseWaiting();
}

void EspeakVoice::speak(std::string text, Started onStarted) {
  const std::uint64_t number = ++latest_;
  output_->stop();
  releaseWaiting();
  waiting_ = std::move(onStarted);
  worker_.start([this, number, text = std::move(text)] {
    std::optional<Sound> sound = synthesizer_->synthesize(text, [this, number] { return latest_ != number; });
    // Back on the owner's thread; the owner waits for this worker before it goes, so the
    // posted call never outlives it.
    QMetaObject::invokeMethod(
        this, [this, number, sound = std::move(sound)]() mutable { onSynthesized(number, std::move(sound)); },
        Qt::QueuedConnection);
  });
}

void EspeakVoice::onSynthesized(std::uint64_t number, std::optional<Sound> sound) {
  if (number != latest_) return;  // cut off by a newer text, whose caller has been told
  Started started = std::exchange(waiting_, {});
  if (!sound) {
    started(false);
    return;
  }
  output_->play(std::move(*sound));
  started(true);
}

void EspeakVoice::releaseWaiting() {
  if (Started started = std::exchange(waiting_, {})) started(true);
}

}  // namespace mirabo::host
