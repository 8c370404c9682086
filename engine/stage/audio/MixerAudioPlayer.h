// The SDL2_mixer audio player: the sound device of desktop runs.
#pragma once

#include "stage/audio/AudioPlayer.h"

#include <SDL_mixer.h>

#include <cstddef>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>

namespace stage {

/// Plays through SDL2_mixer. The device opens on open() or on the first command; when it
/// cannot be opened the failure is logged once and the player stays silent. Effects are
/// cached per file name; the music track stays loaded until another one is started.
/// Only one instance should exist at a time (the mixer device is process-wide).
class MixerAudioPlayer final : public AudioPlayer {
public:
    MixerAudioPlayer();
    ~MixerAudioPlayer() override;

    /// Opens the device if that was not tried yet; true when it is open.
    bool open();
    [[nodiscard]] bool isOpen() const { return state_ == State::Open; }

    void playMusic(const std::string& file, bool loop) override;
    void stopMusic() override;
    void pauseMusic() override;
    void resumeMusic() override;
    [[nodiscard]] bool isMusicPlaying() const override;
    void setMusicVolume(float volume) override;
    [[nodiscard]] float musicVolume() const override { return musicVolume_; }

    void playEffect(const std::string& file, float volume) override;
    void preloadEffect(const std::string& file) override;
    void setEffectsVolume(float volume) override { effectsVolume_ = clampVolume(volume); }
    [[nodiscard]] float effectsVolume() const override { return effectsVolume_; }

    /// How many effect files are loaded.
    [[nodiscard]] std::size_t cachedEffectCount() const { return chunks_.size(); }
    /// How many effects are sounding right now.
    [[nodiscard]] int playingEffectCount() const;

private:
    enum class State { Untried, Open, Failed };
    using ChunkPtr = std::unique_ptr<Mix_Chunk, decltype(&Mix_FreeChunk)>;
    using MusicPtr = std::unique_ptr<Mix_Music, decltype(&Mix_FreeMusic)>;

    /// The loaded chunk for `file`, or null (the reason logged once per file).
    Mix_Chunk* chunkFor(const std::string& file);
    /// The full path of `file`, or "" after logging once that it is missing.
    std::string resolve(const std::string& file);
    void applyMusicVolume() const;

    State state_ = State::Untried;
    bool sdlAudioStarted_ = false;
    std::unordered_map<std::string, ChunkPtr> chunks_;
    std::unordered_set<std::string> reported_; // files whose failure is already logged
    MusicPtr music_{nullptr, &Mix_FreeMusic};
    std::string musicFile_;
    float musicVolume_ = 1.0f;
    float effectsVolume_ = 1.0f;
};

} // namespace stage
