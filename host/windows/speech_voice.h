// The SAPI voice that speaks words for the application module.
#pragma once

#include <windows.h>
#include <sapi.h>

namespace mirabo::host {

// The system's default voice at normal rate and full volume, or null when SAPI cannot
// give one. Needs COM initialised on the calling thread.
ISpVoice* createSpeechVoice();

// Stops whatever `voice` is saying, releases it and clears the pointer; null is left alone.
void releaseSpeechVoice(ISpVoice*& voice);

}  // namespace mirabo::host
