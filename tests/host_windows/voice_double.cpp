/*
 * Implements the few calls with behaviour: QueryInterface hands out the voice for IUnknown and
 * ISpVoice and adds a reference, Speak records each call and returns speakResult, and SetRate and
 * SetVolume record their values.
 */
#include "voice_double.h"

namespace mirabo::host::testing {

HRESULT VoiceDouble::QueryInterface(REFIID iid, void** object) {
  if (iid == IID_IUnknown || iid == IID_ISpVoice) {
    *object = static_cast<ISpVoice*>(this);
    AddRef();
    return S_OK;
  }
  *object = nullptr;
  return E_NOINTERFACE;
}

HRESULT VoiceDouble::Speak(LPCWSTR text, DWORD flags, ULONG* streamNumber) {
  speakCalls.push_back({text != nullptr, text != nullptr ? text : L"", flags, streamNumber != nullptr});
  return speakResult;
}

HRESULT VoiceDouble::SetRate(LONG rate) {
  rates.push_back(rate);
  return S_OK;
}

HRESULT VoiceDouble::SetVolume(USHORT volume) {
  volumes.push_back(volume);
  return S_OK;
}

}  // namespace mirabo::host::testing
