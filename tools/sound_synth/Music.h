// The three music loops: a chord progression, a bass line, a melody from a motif, and drums.
#pragma once

#include "Synth.h"

namespace tools {

SoundBuffer menuMusic();
SoundBuffer gameMusic();
SoundBuffer shopMusic();

} // namespace tools
