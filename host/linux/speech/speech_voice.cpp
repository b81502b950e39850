#include "speech_voice.h"

#include <QLocale>

#include "espeak_synthesizer.h"
#include "espeak_voice.h"
#include "sink_audio_output.h"

namespace mirabo::host {
namespace {

// The language the user's system is set to, as espeak-ng names its voices ("my-mm", "en-us");
// empty for the plain C locale, which names no language.
std::string systemLanguage() {
  const QLocale locale = QLocale::system();
  if (locale.language() == QLocale::C) return {};
  return locale.name().replace('_', '-').toLower().toStdString();
}

}  // namespace

std::unique_ptr<SpeechVoice> createSpeechVoice() {
  auto synthesizer = EspeakSynthesizer::create(systemLanguage());
  if (!synthesizer) return nullptr;
  return std::make_unique<EspeakVoice>(std::move(synthesizer), std::make_unique<SinkAudioOutput>());
}

}  // namespace mirabo::host
