// Sound keys to the engine's audio player, at the volumes of the profile.
#include "audio/SoundUtil.h"

#include "audio/SoundTable.h"

#include "app/ScoreUtil.h"

#include "stage/audio/AudioPlayer.h"

namespace delvix {

namespace {

/// The volume the player's music setter gets from the 0..100 background setting.
constexpr float kBackgroundVolumeScale = 2.56F;

} // namespace

SoundUtil& SoundUtil::instance()
{
    static SoundUtil sounds;
    return sounds;
}

void SoundUtil::play(std::string_view key, int /*unused*/)
{
    // The check comes before any call to the player, so a muted request changes neither its
    // volumes nor what it is playing.
    if (ScoreUtil::instance().record().effectsVolume < 1)
        return;
    // Volumes are set before the key is looked up, so even an unknown key brings the player up to
    // date with the profile.
    applyVolumeChange();
    if (const SoundEntry* sound = findSound(key))
        stage::AudioPlayer::current().playEffect(std::string(sound->file), 1.0F);
}

void SoundUtil::playBackground(std::string_view key, int once)
{
    // Only new starts are refused here; music that is already playing is left as it is.
    if (ScoreUtil::instance().record().musicVolume < 1)
        return;
    applyVolumeChange();
    if (const SoundEntry* sound = findSound(key))
        stage::AudioPlayer::current().playMusic(std::string(sound->file), once == 0);
}

void SoundUtil::stopBackground()
{
    stage::AudioPlayer::current().stopMusic();
}

void SoundUtil::pauseBackground()
{
    stage::AudioPlayer::current().pauseMusic();
}

void SoundUtil::resumeBackground()
{
    stage::AudioPlayer::current().resumeMusic();
}

bool SoundUtil::isBackgroundPlaying() const
{
    return stage::AudioPlayer::current().isMusicPlaying();
}

void SoundUtil::setBackgroundVolume(int volume)
{
    stage::AudioPlayer::current().setMusicVolume(static_cast<float>(volume) * kBackgroundVolumeScale);
}

void SoundUtil::applyVolumeChange()
{
    // The profile is read afresh on each call, so no copy of the settings can go stale. Casting to
    // float before dividing keeps the fraction: a setting of 50 becomes 0.5, where integer
    // division would give 0.
    const ProfileRecord& profile = ScoreUtil::instance().record();
    auto& player = stage::AudioPlayer::current();
    player.setEffectsVolume(static_cast<float>(profile.effectsVolume) / 100);
    player.setMusicVolume(static_cast<float>(profile.musicVolume) / 100);
}

std::string SoundUtil::getString(std::string_view key) const
{
    // An empty result means that the key is unknown.
    const SoundEntry* sound = findSound(key);
    return sound ? std::string(sound->file) : std::string();
}

} // namespace delvix
