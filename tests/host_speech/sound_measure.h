// Measures of synthesised speech, to tell a spoken word from silence or noise.
#pragma once

#include "speech/sound.h"

namespace mirabo::host::testing {

double durationSeconds(const Sound& sound);
// Root mean square of the samples, on the 16-bit scale.
double loudness(const Sound& sound);

}  // namespace mirabo::host::testing
