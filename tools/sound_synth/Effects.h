// One function per sound effect of the game.
#pragma once

#include "Synth.h"

namespace tools {

SoundBuffer dirtEffect();
SoundBuffer rockEffect();
SoundBuffer holeEffect();
SoundBuffer foundEffect();
SoundBuffer robotMoveEffect();
SoundBuffer robotDrillEffect();
SoundBuffer robotExplodeEffect();
SoundBuffer alarmEffect();
SoundBuffer endLevelEffect();
SoundBuffer bonusEffect();

} // namespace tools
