// Writes a mono buffer as a 16-bit PCM RIFF/WAVE file.
#pragma once

#include "Synth.h"

#include <string>

namespace tools {

/// The bytes of a 16-bit mono PCM WAVE file holding `sound` (samples clipped to -1..1).
std::string wavBytes(const SoundBuffer& sound);

} // namespace tools
