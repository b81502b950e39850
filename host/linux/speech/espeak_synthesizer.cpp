#include "espeak_synthesizer.h"

#include <atomic>

#include <QList>
#include <QString>

#include <espeak-ng/espeak_ng.h>
#include <espeak-ng/speak_lib.h>

namespace mirabo::host {
namespace {

// How much audio espeak-ng hands over at a time, and so how soon a cancelled text stops.
constexpr int kChunkMilliseconds = 50;
// A failed start answers with 0 or an error status in place of the sample rate.
constexpr int kLowestSampleRate = 8000;
constexpr int kHighestSampleRate = 192000;

std::atomic<bool> synthesizerAlive{false};

// espeak-ng starts once per process and is never shut down: its shutdown can deadlock with
// its own helper threads, and starting it again would only reload the same data.
int startedSampleRate() {
  // Without DONT_EXIT a missing data folder would end the whole program.
  static const int sampleRate =
      espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, kChunkMilliseconds, nullptr, espeakINITIALIZE_DONT_EXIT);
  return sampleRate;
}

// What one synthesize() call collects; espeak-ng passes it back to each chunk as user data.
struct Collection {
  std::vector<std::int16_t>& samples;
  const std::function<bool()>& cancelled;
};

int collectChunk(short* samples, int count, espeak_EVENT* events) {
  auto& collection = *static_cast<Collection*>(events->user_data);
  if (samples != nullptr && count > 0) collection.samples.insert(collection.samples.end(), samples, samples + count);
  return collection.cancelled() ? 1 : 0;  // 1 makes espeak-ng abandon the rest of the text
}

// Myanmar, Myanmar Extended-A and Extended-B.
bool isMyanmarScript(char32_t c) {
  return (c >= 0x1000 && c <= 0x109F) || (c >= 0xAA60 && c <= 0xAA7F) || (c >= 0xA9E0 && c <= 0xA9FF);
}

// Picks espeak-ng's voice for `language`, or its own default voice when there is none.
void selectVoice(const std::string& language) {
  espeak_VOICE wanted{};
  wanted.languages = language.c_str();
  if (language.empty() || espeak_SetVoiceByProperties(&wanted) != EE_OK) espeak_SetVoiceByName(ESPEAKNG_DEFAULT_VOICE);
}

}  // namespace

bool containsMyanmarScript(const std::string& text) {
  for (const char32_t c : QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())).toUcs4()) {
    if (isMyanmarScript(c)) return true;
  }
  return false;
}

std::unique_ptr<EspeakSynthesizer> EspeakSynthesizer::create(const std::string& language) {
  if (synthesizerAlive.exchange(true)) return nullptr;
  const int sampleRate = startedSampleRate();
  if (sampleRate < kLowestSampleRate || sampleRate > kHighestSampleRate) {
    synthesizerAlive = false;
    return nullptr;
  }
  espeak_SetSynthCallback(collectChunk);
  return std::unique_ptr<EspeakSynthesizer>(new EspeakSynthesizer(sampleRate, language));
}

EspeakSynthesizer::~EspeakSynthesizer() { synthesizerAlive = false; }

std::optional<Sound> EspeakSynthesizer::synthesize(const std::string& text, const std::function<bool()>& cancelled) {
  Sound sound{{}, sampleRate_};
  if (cancelled()) return sound;
  // The system's voice reads Burmese only as the names of its letters, which takes seconds
  // for one word and means nothing to a child; Burmese text gets the Burmese voice. The voice
  // is process-wide, so it is set for every text.
  selectVoice(containsMyanmarScript(text) ? kBurmeseVoice : language_);
  Collection collection{sound.samples, cancelled};
  const espeak_ERROR status = espeak_Synth(text.c_str(), text.size() + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8,
                                           nullptr, &collection);
  if (status != EE_OK) return std::nullopt;
  return sound;
}

}  // namespace mirabo::host
