// The game's sound front: sounds named by key, played at the profile's volumes through the
// engine's audio player.
#pragma once

#include <string>
#include <string_view>

namespace delvix {

/// Maps sound keys to files (kSoundTable) and plays them on stage::AudioPlayer::current().
/// A volume of 0 in the profile starts nothing; unknown keys are ignored. Holds no state of
/// its own: the player keeps the music state, resolves the asset names it is given through
/// FileUtils, and loads and caches the files it plays.
class SoundUtil {
public:
    /// The instance of the run, created on the first call.
    static SoundUtil& instance();

    SoundUtil(const SoundUtil&) = delete;
    SoundUtil& operator=(const SoundUtil&) = delete;

    /// Plays the effect `key` once at full gain, after applying the profile's volumes. Does
    /// nothing at all while the effects volume is below 1. `unused` is accepted and ignored.
    void play(std::string_view key, int unused = 1);
    /// Starts the music `key`, looping when `once` is 0, after applying the profile's
    /// volumes. Does nothing at all while the music volume is below 1.
    void playBackground(std::string_view key, int once);
    /// Stops the music; the player keeps its data for the next start.
    void stopBackground();
    void pauseBackground();
    void resumeBackground();
    [[nodiscard]] bool isBackgroundPlaying() const;
    /// Sets the player's music volume to `volume` (a 0..100 setting) times 2.56; the player
    /// limits the result to 0..1, so any setting from 1 up plays at full volume.
    void setBackgroundVolume(int volume);
    /// Sets the player's effects and music volumes to the profile's settings / 100.
    void applyVolumeChange();
    /// The file of `key`, or "" when the table has no such key.
    [[nodiscard]] std::string getString(std::string_view key) const;

    // The player loads a file on its first play and keeps it, so the game keeps no copy:
    // there is nothing to load ahead or to release here.
    void loadAllSounds() {}
    void loadSound(std::string_view) {}
    void clearSound(std::string_view) {}
    void clearAllSounds() {}

private:
    SoundUtil() = default;
    ~SoundUtil() = default;
};

} // namespace delvix
