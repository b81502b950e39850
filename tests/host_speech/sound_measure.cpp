/*
 * Measures a sound's length in seconds from its sample count and rate, and its loudness as the
 * root mean square of its samples.
 */
#include "sound_measure.h"

#include <cmath>

namespace mirabo::host::testing {

double durationSeconds(const Sound& sound) {
  // A rate of zero or less gives 0 instead of dividing.
  return sound.sampleRate > 0 ? static_cast<double>(sound.samples.size()) / sound.sampleRate : 0.0;
}

double loudness(const Sound& sound) {
  if (sound.samples.empty()) return 0.0;
  double sum = 0.0;
  for (std::int16_t sample : sound.samples) sum += static_cast<double>(sample) * sample;
  return std::sqrt(sum / static_cast<double>(sound.samples.size()));
}

}  // namespace mirabo::host::testing
