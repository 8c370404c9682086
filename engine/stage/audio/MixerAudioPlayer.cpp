/*
 * Plays music and effects through SDL2_mixer, opening the device lazily. Commands that need sound
 * go through open(), which makes a single attempt and remembers the outcome; the other commands do
 * nothing unless the device is open. File names pass through resolve() before loading, effects are
 * then kept in chunks_ and one track in music_. Volumes are stored whatever the device state, and
 * the music volume is handed to the mixer once it is open.
 */
#include "stage/audio/MixerAudioPlayer.h"

#include "stage/base/Log.h"
#include "stage/files/FileUtils.h"

#include <SDL.h>

#include <cmath>

namespace stage {
namespace {

constexpr int kChannels = 16;
constexpr int kChunkSamples = 1024;

// Maps 0..1 to the mixer's 0..128, rounding to the nearest step: 0.5 gives 64.
int mixVolume(float volume)
{
    return static_cast<int>(std::lround(volume * MIX_MAX_VOLUME));
}

} // namespace

MixerAudioPlayer::MixerAudioPlayer() = default;

MixerAudioPlayer::~MixerAudioPlayer()
{
    if (state_ == State::Open) {
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
        // Chunks and music must be freed while the device is still open.
        chunks_.clear();
        music_.reset();
        Mix_CloseAudio();
        Mix_Quit();
    }
    // Tracked apart from state_, since SDL audio may have started although the mixer device then
    // failed to open.
    if (sdlAudioStarted_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool MixerAudioPlayer::open()
{
    if (state_ != State::Untried) return state_ == State::Open;
    // Set before the attempt so that each early return below leaves the player failed, and later
    // calls do not try again.
    state_ = State::Failed;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        logf("audio: no sound device (%s); sound is off", SDL_GetError());
        return false;
    }
    sdlAudioStarted_ = true;
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, kChunkSamples) != 0) {
        logf("audio: cannot open the sound device (%s); sound is off", Mix_GetError());
        return false;
    }
    // WAV needs no decoder; without MP3 support only the music is lost.
    if ((Mix_Init(MIX_INIT_MP3) & MIX_INIT_MP3) == 0)
        logf("audio: no MP3 decoder (%s)", Mix_GetError());
    Mix_AllocateChannels(kChannels);
    state_ = State::Open;
    // A volume set before the device opened was only stored, so it is passed on now.
    applyMusicVolume();
    return true;
}

std::string MixerAudioPlayer::resolve(const std::string& file)
{
    std::string path = FileUtils::instance().fullPath(file);
    if (path.empty() && reported_.insert(file).second) logf("audio: sound file not found: %s", file.c_str());
    return path;
}

Mix_Chunk* MixerAudioPlayer::chunkFor(const std::string& file)
{
    if (auto it = chunks_.find(file); it != chunks_.end()) return it->second.get();
    const std::string path = resolve(file);
    if (path.empty()) return nullptr;
    // A failed load is not cached: the next call tries the file again, but reported_ keeps the log
    // to one line.
    ChunkPtr chunk(Mix_LoadWAV(path.c_str()), &Mix_FreeChunk);
    if (!chunk) {
        if (reported_.insert(file).second) logf("audio: cannot load %s (%s)", path.c_str(), Mix_GetError());
        return nullptr;
    }
    return chunks_.emplace(file, std::move(chunk)).first->second.get();
}

void MixerAudioPlayer::playMusic(const std::string& file, bool loop)
{
    if (!open()) return;
    // The same track is replayed without loading. musicFile_ is set only after a successful load,
    // so a failed one is tried again next time.
    if (!music_ || musicFile_ != file) {
        Mix_HaltMusic();
        music_.reset();
        musicFile_.clear();
        const std::string path = resolve(file);
        if (path.empty()) return;
        music_.reset(Mix_LoadMUS(path.c_str()));
        if (!music_) {
            if (reported_.insert(file).second) logf("audio: cannot load %s (%s)", path.c_str(), Mix_GetError());
            return;
        }
        musicFile_ = file;
    }
    applyMusicVolume();
    // Music counts plays, so 1 is once and -1 is for ever; Mix_PlayChannel below counts repeats,
    // so its 0 also plays once.
    if (Mix_PlayMusic(music_.get(), loop ? -1 : 1) != 0) logf("audio: cannot play %s (%s)", file.c_str(), Mix_GetError());
}

void MixerAudioPlayer::stopMusic()
{
    if (isOpen()) Mix_HaltMusic();
}

void MixerAudioPlayer::pauseMusic()
{
    if (isOpen()) Mix_PauseMusic();
}

void MixerAudioPlayer::resumeMusic()
{
    if (isOpen()) Mix_ResumeMusic();
}

bool MixerAudioPlayer::isMusicPlaying() const
{
    // The mixer still counts paused music as playing, hence the second test.
    return isOpen() && Mix_PlayingMusic() != 0 && Mix_PausedMusic() == 0;
}

void MixerAudioPlayer::setMusicVolume(float volume)
{
    musicVolume_ = clampVolume(volume);
    applyMusicVolume();
}

void MixerAudioPlayer::applyMusicVolume() const
{
    if (isOpen()) Mix_VolumeMusic(mixVolume(musicVolume_));
}

void MixerAudioPlayer::playEffect(const std::string& file, float volume)
{
    // A volume of 0.5 with effects at 0.5 gives level 32. A level of 0 returns before open(), so a
    // muted effect never opens the device.
    const int level = mixVolume(clampVolume(volume) * effectsVolume_);
    if (level == 0 || !open()) return;
    Mix_Chunk* chunk = chunkFor(file);
    if (!chunk) return;
    // Pick the channel first so the effect starts at its own volume, not the channel's last.
    int channel = Mix_GroupAvailable(-1);
    if (channel < 0) {
        // With all channels busy, the effect that has played longest is cut off to make room.
        channel = Mix_GroupOldest(-1);
        if (channel < 0) return;
        Mix_HaltChannel(channel);
    }
    Mix_Volume(channel, level);
    if (Mix_PlayChannel(channel, chunk, 0) < 0) logf("audio: cannot play %s (%s)", file.c_str(), Mix_GetError());
}

void MixerAudioPlayer::preloadEffect(const std::string& file)
{
    if (open()) chunkFor(file);
}

int MixerAudioPlayer::playingEffectCount() const
{
    return isOpen() ? Mix_Playing(-1) : 0;
}

} // namespace stage
