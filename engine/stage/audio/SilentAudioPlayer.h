// An audio player that plays nothing: headless runs and machines without a sound device.
#pragma once

#include "stage/audio/AudioPlayer.h"

namespace stage {

/// Keeps the volumes it is given and plays nothing; music never counts as playing.
class SilentAudioPlayer final : public AudioPlayer {
public:
    void playMusic(const std::string&, bool) override {}
    void stopMusic() override {}
    void pauseMusic() override {}
    void resumeMusic() override {}
    [[nodiscard]] bool isMusicPlaying() const override { return false; }
    void setMusicVolume(float volume) override { musicVolume_ = clampVolume(volume); }
    [[nodiscard]] float musicVolume() const override { return musicVolume_; }

    void playEffect(const std::string&, float) override {}
    void preloadEffect(const std::string&) override {}
    void setEffectsVolume(float volume) override { effectsVolume_ = clampVolume(volume); }
    [[nodiscard]] float effectsVolume() const override { return effectsVolume_; }

private:
    float musicVolume_ = 1.0f;
    float effectsVolume_ = 1.0f;
};

} // namespace stage
