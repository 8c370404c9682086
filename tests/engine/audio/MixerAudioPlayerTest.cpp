// Tests of the SDL2_mixer player on SDL's dummy audio driver, with WAV files written here.
#include "stage/audio/MixerAudioPlayer.h"

#include "stage/base/Log.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;
using stage::MixerAudioPlayer;

namespace {

// Plays real WAV files through the SDL2_mixer player, using SDL's dummy driver so that no sound
// hardware is needed. The fixture selects the driver, makes a folder with a two-second tone and
// collects log lines, then undoes all of it; the driver must be set before a player opens the
// device. Tests look at the player's counters and state and at how often a problem was logged.
// This helper writes a number with its low byte first, as WAV requires: 22050 in four bytes is 22
// 56 00 00 in hex.
void putLE(std::ofstream& out, std::uint32_t v, int bytes)
{
    for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((v >> (8 * i)) & 0xFF));
}

// A mono 16-bit PCM tone of `seconds`.
void writeWav(const fs::path& path, double seconds)
{
    constexpr std::uint32_t rate = 22050;
    // Two seconds give 44100 samples, which is 88200 bytes of sound data.
    const auto samples = static_cast<std::uint32_t>(seconds * rate);
    std::ofstream out(path, std::ios::binary);
    out.write("RIFF", 4);
    // The RIFF size leaves out its own field and the four letters before it: a 44-byte header less
    // 8 is 36, plus the data.
    putLE(out, 36 + samples * 2, 4);
    out.write("WAVEfmt ", 8);
    putLE(out, 16, 4);
    putLE(out, 1, 2); // PCM
    putLE(out, 1, 2); // mono
    putLE(out, rate, 4);
    // Bytes per second: one channel of two bytes for each sample.
    putLE(out, rate * 2, 4);
    putLE(out, 2, 2);
    putLE(out, 16, 2);
    out.write("data", 4);
    putLE(out, samples * 2, 4);
    for (std::uint32_t i = 0; i < samples; ++i) {
        const double s = std::sin(2.0 * std::numbers::pi * 440.0 * i / rate);
        // Going through the signed type first keeps the bit pattern of negative samples;
        // converting a negative double straight to an unsigned type is undefined.
        putLE(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(s * 8000)), 2);
    }
}

class MixerAudioPlayerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const char* driver = std::getenv("SDL_AUDIODRIVER");
        // An empty string stands for a variable that was not set, so TearDown removes it in that
        // case and does not set it to nothing.
        savedDriver_ = driver ? driver : "";
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        // The process id keeps test programs that run at the same time out of each other's folder.
        dir_ = fs::temp_directory_path() / ("stage_audio_" + std::to_string(::getpid()));
        fs::create_directories(dir_);
        wav_ = (dir_ / "tone.wav").string();
        writeWav(wav_, 2.0);
        stage::setLogSink([this](const std::string& line) { log_.push_back(line); });
    }
    void TearDown() override
    {
        // The sink writes into this fixture's list, so it has to be taken out before the fixture
        // is destroyed.
        stage::setLogSink({});
        if (savedDriver_.empty()) ::unsetenv("SDL_AUDIODRIVER");
        else ::setenv("SDL_AUDIODRIVER", savedDriver_.c_str(), 1);
        fs::remove_all(dir_);
    }

    int logLinesNaming(const std::string& text) const
    {
        int n = 0;
        // Each comparison adds 0 or 1, so a line counts once however often it holds the text.
        for (const std::string& line : log_) n += line.find(text) != std::string::npos;
        return n;
    }

    std::string savedDriver_;
    fs::path dir_;
    std::string wav_;
    std::vector<std::string> log_;
};

TEST_F(MixerAudioPlayerTest, PlaysAnEffectAndLoadsItsFileOnlyOnce)
{
    MixerAudioPlayer p;
    ASSERT_TRUE(p.open()) << (log_.empty() ? "" : log_.back());
    p.playEffect(wav_, 1.0f);
    p.playEffect(wav_, 0.5f);
    // The two-second tone is still sounding when the second call comes, so both plays overlap
    // while sharing one loaded file.
    EXPECT_EQ(p.playingEffectCount(), 2);
    EXPECT_EQ(p.cachedEffectCount(), 1u);
}

TEST_F(MixerAudioPlayerTest, SkipsAnEffectWhoseVolumeIsZero)
{
    MixerAudioPlayer p;
    p.setEffectsVolume(0.0f);
    p.playEffect(wav_, 1.0f);
    EXPECT_EQ(p.playingEffectCount(), 0);
}

TEST_F(MixerAudioPlayerTest, StartsPausesResumesAndStopsTheMusic)
{
    MixerAudioPlayer p;
    p.playMusic(wav_, true);
    // There was no call to open(): playing the music opened the device.
    ASSERT_TRUE(p.isOpen());
    EXPECT_TRUE(p.isMusicPlaying());
    p.pauseMusic();
    EXPECT_FALSE(p.isMusicPlaying());
    p.resumeMusic();
    EXPECT_TRUE(p.isMusicPlaying());
    p.stopMusic();
    EXPECT_FALSE(p.isMusicPlaying());
    p.playMusic(wav_, false); // the kept track starts again
    EXPECT_TRUE(p.isMusicPlaying());
}

TEST_F(MixerAudioPlayerTest, AMissingFileIsReportedOnceAndPlaysNothing)
{
    MixerAudioPlayer p;
    const std::string missing = (dir_ / "nothing-here.wav").string();
    p.playEffect(missing, 1.0f);
    p.playEffect(missing, 1.0f);
    p.playMusic(missing, true);
    // Two effect calls and one music call name the same file, yet there is one line in the log: a
    // failure is remembered across both kinds of sound.
    EXPECT_EQ(logLinesNaming("nothing-here.wav"), 1);
    EXPECT_EQ(p.playingEffectCount(), 0);
    EXPECT_FALSE(p.isMusicPlaying());
    EXPECT_EQ(p.cachedEffectCount(), 0u);
}

TEST_F(MixerAudioPlayerTest, AFileThatIsNotSoundIsReportedWithItsPath)
{
    const fs::path junk = dir_ / "junk.wav";
    std::ofstream(junk) << "not a riff file";
    MixerAudioPlayer p;
    p.playEffect(junk.string(), 1.0f);
    p.playEffect(junk.string(), 1.0f);
    EXPECT_EQ(logLinesNaming(junk.string()), 1);
    EXPECT_EQ(p.playingEffectCount(), 0);
}

TEST_F(MixerAudioPlayerTest, WithoutADeviceItLogsOnceAndStaysSilent)
{
    ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    MixerAudioPlayer p;
    EXPECT_FALSE(p.open());
    const std::size_t lines = log_.size();
    EXPECT_EQ(lines, 1u);
    p.playMusic(wav_, true);
    p.playEffect(wav_, 1.0f);
    p.preloadEffect(wav_);
    EXPECT_FALSE(p.isMusicPlaying());
    EXPECT_EQ(p.playingEffectCount(), 0);
    // The failed open() logged one line; the three calls after it must not add more, or a game
    // without sound would fill its log.
    EXPECT_EQ(log_.size(), lines);
}

} // namespace
