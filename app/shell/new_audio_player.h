// Audio players for the shell's pages.
#pragma once

#include <memory>

#include <mirabo/plugins/audio_player.h>

namespace mirabo::app {

// A player of the registered audio service; while none is registered, a player whose every
// operation fails as a missing plug-in, so pages still come up (silently).
std::unique_ptr<plugins::AudioPlayer> newAudioPlayer();

}  // namespace mirabo::app
