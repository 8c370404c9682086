// The game's sounds as recipes: the ten effects and the three music loops, by file stem.
#pragma once

#include "Synth.h"

#include <optional>
#include <string_view>

namespace tools {

/// Synthesises the sound called `name` ("dirt", "bckGame", ...); nullopt for an unknown name.
std::optional<SoundBuffer> synthesise(std::string_view name);

/// True for the three music loops, which are encoded to MP3.
bool isMusic(std::string_view name);

} // namespace tools
