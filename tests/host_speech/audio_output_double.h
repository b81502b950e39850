// Test double for the sound device: records what the voice plays and when it cuts it off,
// since the machines that run the tests have no sound device to listen on.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "speech/audio_output.h"

namespace mirabo::host::testing {

struct OutputLog {
  std::vector<Sound> played;
  std::vector<std::size_t> stops;  // for each stop(), how many sounds had been played by then
  bool destroyed = false;

  // A sound is cut off when a stop comes after it and before the next one.
  bool cutOff(std::size_t index) const {
    for (std::size_t stop : stops) {
      if (stop == index + 1) return true;
    }
    return false;
  }
};

class AudioOutputDouble final : public AudioOutput {
 public:
  explicit AudioOutputDouble(std::shared_ptr<OutputLog> log) : log_(std::move(log)) {}
  ~AudioOutputDouble() override { log_->destroyed = true; }

  void play(Sound sound) override { log_->played.push_back(std::move(sound)); }
  void stop() override { log_->stops.push_back(log_->played.size()); }

 private:
  std::shared_ptr<OutputLog> log_;
};

}  // namespace mirabo::host::testing
