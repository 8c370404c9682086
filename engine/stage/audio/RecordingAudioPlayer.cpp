/*
 * Logs each command as an AudioCall and tracks just enough music state to answer queries without
 * sound. Every command appends to calls_, even one that changes no state, and lines() turns the
 * log into text for comparison. Whether music plays is derived from musicFile_ and musicPaused_,
 * which the music commands keep up to date.
 */
#include "stage/audio/RecordingAudioPlayer.h"

#include <cstdio>

namespace stage {
namespace {

std::string volumeText(float v)
{
    // Clamped volumes need only four characters and the terminator, as in "1.00"; snprintf cuts
    // off anything too long for the buffer.
    char buf[16];
    std::snprintf(buf, sizeof buf, "%.2f", static_cast<double>(v));
    return buf;
}

} // namespace

std::string AudioCall::text() const
{
    switch (kind) {
    case Kind::PlayMusic: return "playMusic " + file + (loop ? " loop" : " once");
    case Kind::StopMusic: return "stopMusic";
    case Kind::PauseMusic: return "pauseMusic";
    case Kind::ResumeMusic: return "resumeMusic";
    case Kind::SetMusicVolume: return "setMusicVolume " + volumeText(value);
    case Kind::PlayEffect: return "playEffect " + file + " " + volumeText(value);
    case Kind::PreloadEffect: return "preloadEffect " + file;
    case Kind::SetEffectsVolume: return "setEffectsVolume " + volumeText(value);
    }
    // Reached only if kind holds a value outside the enum, as each enumerator returns above.
    return "?";
}

void RecordingAudioPlayer::playMusic(const std::string& file, bool loop)
{
    calls_.push_back({AudioCall::Kind::PlayMusic, file, 0.0f, loop});
    musicFile_ = file;
    musicPaused_ = false;
}

void RecordingAudioPlayer::stopMusic()
{
    calls_.push_back({AudioCall::Kind::StopMusic, {}, 0.0f, false});
    musicFile_.clear();
    musicPaused_ = false;
}

void RecordingAudioPlayer::pauseMusic()
{
    calls_.push_back({AudioCall::Kind::PauseMusic, {}, 0.0f, false});
    // A pause with no music started is logged but leaves the state alone.
    if (!musicFile_.empty()) musicPaused_ = true;
}

void RecordingAudioPlayer::resumeMusic()
{
    calls_.push_back({AudioCall::Kind::ResumeMusic, {}, 0.0f, false});
    musicPaused_ = false;
}

bool RecordingAudioPlayer::isMusicPlaying() const
{
    return !musicFile_.empty() && !musicPaused_;
}

void RecordingAudioPlayer::setMusicVolume(float volume)
{
    // Clamped before it is logged, so a request for 1.5 is recorded as 1.00.
    musicVolume_ = clampVolume(volume);
    calls_.push_back({AudioCall::Kind::SetMusicVolume, {}, musicVolume_, false});
}

void RecordingAudioPlayer::playEffect(const std::string& file, float volume)
{
    // The effect's own volume is logged, not multiplied by effectsVolume_ as the mixer player
    // does.
    calls_.push_back({AudioCall::Kind::PlayEffect, file, clampVolume(volume), false});
}

void RecordingAudioPlayer::preloadEffect(const std::string& file)
{
    calls_.push_back({AudioCall::Kind::PreloadEffect, file, 0.0f, false});
}

void RecordingAudioPlayer::setEffectsVolume(float volume)
{
    effectsVolume_ = clampVolume(volume);
    calls_.push_back({AudioCall::Kind::SetEffectsVolume, {}, effectsVolume_, false});
}

std::vector<std::string> RecordingAudioPlayer::lines() const
{
    std::vector<std::string> out;
    out.reserve(calls_.size());
    for (const AudioCall& c : calls_) out.push_back(c.text());
    return out;
}

} // namespace stage
