/*
 * Creates and releases the SAPI voice through COM, setting its rate and volume once at creation.
 */
#include "speech_voice.h"

namespace mirabo::host {
namespace {

constexpr long kNormalRate = 0;          // SAPI's scale runs from -10 to 10
constexpr unsigned short kFullVolume = 100;  // SAPI's scale runs from 0 to 100

}  // namespace

ISpVoice* createSpeechVoice() {
  ISpVoice* voice = nullptr;
  if (FAILED(CoCreateInstance(CLSID_SpVoice, nullptr, CLSCTX_ALL, IID_ISpVoice, reinterpret_cast<void**>(&voice))) ||
      voice == nullptr) {
    return nullptr;
  }
  voice->SetRate(kNormalRate);
  voice->SetVolume(kFullVolume);
  return voice;
}

void releaseSpeechVoice(ISpVoice*& voice) {
  if (voice == nullptr) {
    return;
  }
  // Null text with the purge flag drops whatever is queued or sounding before the reference is
  // released.
  voice->Speak(nullptr, SPF_PURGEBEFORESPEAK, nullptr);
  voice->Release();
  voice = nullptr;
}

}  // namespace mirabo::host
