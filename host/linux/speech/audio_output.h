// Where the voice's sounds are heard.
#pragma once

#include "sound.h"

namespace mirabo::host {

// Plays one sound at a time, on the thread that owns it; destroying it stops the sound.
class AudioOutput {
 public:
  virtual ~AudioOutput() = default;
  // Starts `sound` at once, cutting off whatever was playing; returns without waiting for it.
  virtual void play(Sound sound) = 0;
  // Silences whatever is playing; nothing playing is fine.
  virtual void stop() = 0;
};

}  // namespace mirabo::host
