// The audio player interface: one music channel and fire-and-forget effects, plus the
// player installed for the run.
#pragma once

#include <memory>
#include <string>

namespace stage {

/// Plays background music and sound effects. Files are asset names or absolute paths,
/// resolved through FileUtils. Volumes are 0..1; values outside are clamped. Main thread only.
class AudioPlayer {
public:
    AudioPlayer() = default;
    AudioPlayer(const AudioPlayer&) = delete;
    AudioPlayer& operator=(const AudioPlayer&) = delete;
    virtual ~AudioPlayer() = default;

    /// Starts `file` as the background music, replacing what plays; `loop` repeats it for ever.
    virtual void playMusic(const std::string& file, bool loop) = 0;
    /// Stops the music; its data stays loaded for the next start.
    virtual void stopMusic() = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    /// True while music plays: started, not stopped, not paused, not run out.
    [[nodiscard]] virtual bool isMusicPlaying() const = 0;
    virtual void setMusicVolume(float volume) = 0;
    [[nodiscard]] virtual float musicVolume() const = 0;

    /// Plays `file` once at `volume` times the effects volume; nothing to stop or wait for.
    virtual void playEffect(const std::string& file, float volume) = 0;
    /// Loads `file` ahead of its first play.
    virtual void preloadEffect(const std::string& file) = 0;
    /// Sets the volume of effects started from now on.
    virtual void setEffectsVolume(float volume) = 0;
    [[nodiscard]] virtual float effectsVolume() const = 0;

    /// The player of the run; a silent one until another is installed.
    static AudioPlayer& current();
    /// Installs `player` as the current one (destroying the previous one); null installs a
    /// silent player.
    static void setCurrent(std::unique_ptr<AudioPlayer> player);

protected:
    /// `volume` limited to 0..1 (NaN counts as 0).
    static float clampVolume(float volume);
};

} // namespace stage
