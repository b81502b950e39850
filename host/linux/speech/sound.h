// A stretch of synthesised speech: 16-bit mono samples at a given rate.
#pragma once

#include <cstdint>
#include <vector>

namespace mirabo::host {

struct Sound {
  std::vector<std::int16_t> samples;
  int sampleRate = 0;

  friend bool operator==(const Sound&, const Sound&) = default;
};

}  // namespace mirabo::host
