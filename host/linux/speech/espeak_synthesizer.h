// Speech synthesis with espeak-ng, into memory rather than to a sound server, so that playing
// stays ours and no reply ever waits on audio.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "sound.h"

namespace mirabo::host {

inline constexpr const char* kBurmeseVoice = "my";

// Whether `text` (UTF-8) has a letter of the Myanmar script.
bool containsMyanmarScript(const std::string& text);

class EspeakSynthesizer {
 public:
  // Starts espeak-ng with its voice for `language` (a lower-case BCP 47 name such as "my" or
  // "en-gb"), keeping espeak-ng's own default voice when `language` is empty or has no voice.
  // Text in the Myanmar script is always spoken with the Burmese voice.
  // Null when espeak-ng cannot start (its data is missing) or another synthesizer is alive:
  // the library holds one state per process.
  static std::unique_ptr<EspeakSynthesizer> create(const std::string& language);
  ~EspeakSynthesizer();
  EspeakSynthesizer(const EspeakSynthesizer&) = delete;
  EspeakSynthesizer& operator=(const EspeakSynthesizer&) = delete;

  // Synthesises `text` (UTF-8, read as plain text) and returns the whole sound; once
  // `cancelled` holds it stops early with what it has. None when espeak-ng refuses the text.
  // Blocks for as long as synthesis takes, so it belongs on a worker thread; one call at a time.
  std::optional<Sound> synthesize(const std::string& text, const std::function<bool()>& cancelled);

 private:
  EspeakSynthesizer(int sampleRate, std::string language) : sampleRate_(sampleRate), language_(std::move(language)) {}

  int sampleRate_;
  std::string language_;
};

}  // namespace mirabo::host
