// The stored part of the player's profile: one fixed record that is the settings file's image.
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace delvix {

/// Highscore tables held by the profile and entries in each.
inline constexpr int kHighscoreTables = 3;
inline constexpr int kHighscoreEntries = 10;
/// Size of every fixed text field, terminating NUL included.
inline constexpr std::size_t kProfileTextSize = 100;
/// Bank offer kinds with a use counter; counter 0 doubles as the rate answer.
inline constexpr int kOfferKinds = 13;

/// Lifetime statistics over all games, by their index in `ProfileRecord::lifetimeStats`.
enum class LifetimeStat : int {
    PlaySeconds,
    GamesStarted,
    DaysPlayed,
    MoneyEarned,
    MoneySpent,
    BestDepth,
    OresDug,
    EarthDug,
    LaddersUsed,
    SupportsUsed,
    Lifts,
    MedicsUsed,
    SignsUsed,
    WalkwaysUsed,
    TeleportsUsed,
    Robots,
    MapsUsed,
    Count
};

/// The rate answer stored in offer counter 0.
inline constexpr std::int32_t kRateNotAnswered = 0;
inline constexpr std::int32_t kRateYes = 1;
inline constexpr std::int32_t kRateNo = 10;

/// One line of a highscore table.
struct HighscoreEntry {
    char name[kProfileTextSize]; ///< NUL-terminated
    std::uint32_t score;
};

/// The profile as it lies in "settings.cfg", byte for byte (little-endian, no padding).
/// Value-initialise it (`ProfileRecord{}`) to get the all-zero record a load starts from.
struct ProfileRecord {
    std::int32_t version;                                                     ///< 3 for this layout
    HighscoreEntry highscores[kHighscoreTables][kHighscoreEntries];
    std::int32_t musicVolume;                                                 ///< 0..100
    std::int32_t effectsVolume;                                               ///< 0..100
    std::int32_t languageIndex;                                               ///< -1 = not chosen
    std::int32_t vibrationOn;                                                 ///< 1 on, 0 off
    std::int32_t reserved3140;
    char playerName[kProfileTextSize];
    char reservedText3244[kProfileTextSize];
    char reservedText3344[kProfileTextSize];
    std::int32_t reserved3444;
    std::int32_t reserved3448;                                                ///< 1 in a new profile
    std::int32_t reserved3452;
    std::int32_t timesRun;                                                    ///< program starts
    std::int32_t uncleanExits;                                                ///< starts that found runningFlag set
    std::uint8_t reserved3464[8];
    std::int32_t runningFlag;                                                 ///< 1 while running
    std::uint8_t reserved3476[8];
    std::uint8_t inputMode;                                                   ///< row of the input-mode table
    std::uint8_t autosaveOn;                                                  ///< 1 = save every 300 s
    std::uint8_t reserved3486[2];
    std::int32_t moneyCopy;                                                   ///< the game's money at its last save
    std::int32_t houseLevel;
    std::uint8_t reserved3496[12];
    std::int32_t offerUseCounters[kOfferKinds];
    std::uint8_t reserved3560[348];
    std::int32_t lifetimeStats[static_cast<int>(LifetimeStat::Count)];

    std::int32_t& stat(LifetimeStat s) { return lifetimeStats[static_cast<int>(s)]; }
    std::int32_t stat(LifetimeStat s) const { return lifetimeStats[static_cast<int>(s)]; }
    /// Offer counter 0 is where the rate answer lives.
    std::int32_t& rateAnswer() { return offerUseCounters[0]; }
    std::int32_t rateAnswer() const { return offerUseCounters[0]; }
};

// The file is the record's memory image, so the layout is pinned here field by field.
static_assert(std::endian::native == std::endian::little, "the settings file is a little-endian image");
static_assert(std::is_trivially_copyable_v<ProfileRecord> && std::is_standard_layout_v<ProfileRecord>);
static_assert(sizeof(HighscoreEntry) == 104);
static_assert(offsetof(ProfileRecord, version) == 0);
static_assert(offsetof(ProfileRecord, highscores) == 4);
static_assert(offsetof(ProfileRecord, musicVolume) == 3124);
static_assert(offsetof(ProfileRecord, effectsVolume) == 3128);
static_assert(offsetof(ProfileRecord, languageIndex) == 3132);
static_assert(offsetof(ProfileRecord, vibrationOn) == 3136);
static_assert(offsetof(ProfileRecord, reserved3140) == 3140);
static_assert(offsetof(ProfileRecord, playerName) == 3144);
static_assert(offsetof(ProfileRecord, reservedText3244) == 3244);
static_assert(offsetof(ProfileRecord, reservedText3344) == 3344);
static_assert(offsetof(ProfileRecord, reserved3444) == 3444);
static_assert(offsetof(ProfileRecord, reserved3448) == 3448);
static_assert(offsetof(ProfileRecord, reserved3452) == 3452);
static_assert(offsetof(ProfileRecord, timesRun) == 3456);
static_assert(offsetof(ProfileRecord, uncleanExits) == 3460);
static_assert(offsetof(ProfileRecord, reserved3464) == 3464);
static_assert(offsetof(ProfileRecord, runningFlag) == 3472);
static_assert(offsetof(ProfileRecord, reserved3476) == 3476);
static_assert(offsetof(ProfileRecord, inputMode) == 3484);
static_assert(offsetof(ProfileRecord, autosaveOn) == 3485);
static_assert(offsetof(ProfileRecord, reserved3486) == 3486);
static_assert(offsetof(ProfileRecord, moneyCopy) == 3488);
static_assert(offsetof(ProfileRecord, houseLevel) == 3492);
static_assert(offsetof(ProfileRecord, reserved3496) == 3496);
static_assert(offsetof(ProfileRecord, offerUseCounters) == 3508);
static_assert(offsetof(ProfileRecord, reserved3560) == 3560);
static_assert(offsetof(ProfileRecord, lifetimeStats) == 3908);
static_assert(sizeof(ProfileRecord) == 3976);

} // namespace delvix
