// An audio player for tests: plays nothing and records every command it is given.
#pragma once

#include "stage/audio/AudioPlayer.h"

#include <string>
#include <vector>

namespace stage {

/// One command received by a RecordingAudioPlayer. `value` is the volume given (after
/// clamping) for volume setters and effects; `loop` is only meaningful for PlayMusic.
struct AudioCall {
    enum class Kind {
        PlayMusic,
        StopMusic,
        PauseMusic,
        ResumeMusic,
        SetMusicVolume,
        PlayEffect,
        PreloadEffect,
        SetEffectsVolume,
    };

    Kind kind = Kind::StopMusic;
    std::string file;
    float value = 0.0f;
    bool loop = false;

    bool operator==(const AudioCall&) const = default;
    /// A plain line such as "playMusic sound/a.mp3 loop" or "playEffect sound/b.wav 0.50".
    [[nodiscard]] std::string text() const;
};

/// Records commands in order and keeps the music state a real player would report
/// (a non-looping track never runs out here). Queries are not recorded.
class RecordingAudioPlayer final : public AudioPlayer {
public:
    void playMusic(const std::string& file, bool loop) override;
    void stopMusic() override;
    void pauseMusic() override;
    void resumeMusic() override;
    [[nodiscard]] bool isMusicPlaying() const override;
    void setMusicVolume(float volume) override;
    [[nodiscard]] float musicVolume() const override { return musicVolume_; }

    void playEffect(const std::string& file, float volume) override;
    void preloadEffect(const std::string& file) override;
    void setEffectsVolume(float volume) override;
    [[nodiscard]] float effectsVolume() const override { return effectsVolume_; }

    [[nodiscard]] const std::vector<AudioCall>& calls() const { return calls_; }
    /// The calls as text() lines.
    [[nodiscard]] std::vector<std::string> lines() const;
    /// The music file last started ("" when none or after stopMusic).
    [[nodiscard]] const std::string& musicFile() const { return musicFile_; }
    void clear() { calls_.clear(); }

private:
    std::vector<AudioCall> calls_;
    std::string musicFile_;
    bool musicPaused_ = false;
    float musicVolume_ = 1.0f;
    float effectsVolume_ = 1.0f;
};

} // namespace stage
