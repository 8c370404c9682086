// The table from file stem to recipe.
#include "SoundRecipes.h"

#include "Effects.h"
#include "Music.h"

namespace tools {

namespace {

// Each row ties a file stem to a function pointer, so nothing is rendered until synthesise finds
// the row and calls it; isMusic reads only the flag.
struct Recipe {
    std::string_view name;
    SoundBuffer (*make)();
    bool music;
};

// Both lookups match the whole stem, case included, and stop at the first hit, so stems must stay
// unique.
constexpr Recipe kRecipes[] = {
    {"bckMenu", menuMusic, true},
    {"bckGame", gameMusic, true},
    {"bckShop", shopMusic, true},
    {"dirt", dirtEffect, false},
    {"rock", rockEffect, false},
    {"hole", holeEffect, false},
    {"found", foundEffect, false},
    {"robot_move", robotMoveEffect, false},
    {"robot_drill", robotDrillEffect, false},
    {"robot_explode", robotExplodeEffect, false},
    {"alarm", alarmEffect, false},
    {"end_level", endLevelEffect, false},
    {"bonus", bonusEffect, false},
};

} // namespace

std::optional<SoundBuffer> synthesise(std::string_view name)
{
    for (const Recipe& r : kRecipes)
        if (r.name == name)
            return r.make();
    return std::nullopt;
}

// An unknown name gives false, just as an effect does.
bool isMusic(std::string_view name)
{
    for (const Recipe& r : kRecipes)
        if (r.name == name)
            return r.music;
    return false;
}

} // namespace tools
