#include "stage/audio/AudioPlayer.h"

#include "stage/audio/SilentAudioPlayer.h"

#include <algorithm>

namespace stage {
namespace {

std::unique_ptr<AudioPlayer>& slot()
{
    static std::unique_ptr<AudioPlayer> player;
    return player;
}

} // namespace

AudioPlayer& AudioPlayer::current()
{
    auto& player = slot();
    if (!player) player = std::make_unique<SilentAudioPlayer>();
    return *player;
}

void AudioPlayer::setCurrent(std::unique_ptr<AudioPlayer> player)
{
    // The old player goes first so that a device it holds is free for the new one.
    slot().reset();
    slot() = player ? std::move(player) : std::make_unique<SilentAudioPlayer>();
}

float AudioPlayer::clampVolume(float volume)
{
    if (!(volume > 0.0f)) return 0.0f;
    return std::min(volume, 1.0f);
}

} // namespace stage
