// The game's sounds: every key a caller may name, the asset file it plays and its group.
#pragma once

#include <array>
#include <string_view>

namespace delvix {

/// One row of the sound table.
struct SoundEntry {
    std::string_view key;  ///< the name callers ask for; compared byte for byte
    std::string_view file; ///< asset path of the sound file
    int group;             ///< 6 music, 3 effects, 1 level-end and bonus; nothing reads it
};

inline constexpr std::array<SoundEntry, 13> kSoundTable{{
    {"BCK_MENU", "sound/bckMenu.mp3", 6},
    {"BCK_GAME", "sound/bckGame.mp3", 6},
    {"BCK_SHOP", "sound/bckShop.mp3", 6},
    {"DIRT", "sound/dirt.wav", 3},
    {"ROCK", "sound/rock.wav", 3},
    {"HOLE", "sound/hole.wav", 3},
    {"FOUND", "sound/found.wav", 3},
    {"ROBOT_MOVE", "sound/robot_move.wav", 3},
    {"ROBOT_DRILL", "sound/robot_drill.wav", 3},
    {"ROBOT_EXPLODE", "sound/robot_explode.wav", 3},
    {"ALARM", "sound/alarm.wav", 3},
    {"END_LEVEL", "sound/end_level.wav", 1},
    {"BONUS", "sound/bonus.wav", 1},
}};

/// The first row whose key equals `key` (case-sensitive, whole key), or null.
constexpr const SoundEntry* findSound(std::string_view key)
{
    for (const SoundEntry& entry : kSoundTable)
        if (entry.key == key)
            return &entry;
    return nullptr;
}

} // namespace delvix
