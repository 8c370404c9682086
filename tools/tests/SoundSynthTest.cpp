// The synthesised sounds: every name of the game's sound table has a recipe, the lengths suit
// their use, and the WAV bytes are what SDL reads.
#include "sound_synth/SoundRecipes.h"
#include "sound_synth/WavWriter.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>

namespace {

// Names are listed by hand, so a new sound is covered by these tests only once it is added here or
// to kMusic.
constexpr const char* kEffects[] = {"dirt",        "rock",          "hole",  "found",     "robot_move",
                                    "robot_drill", "robot_explode", "alarm", "end_level", "bonus"};
constexpr const char* kMusic[] = {"bckMenu", "bckGame", "bckShop"};

double seconds(const tools::SoundBuffer& s) { return static_cast<double>(s.size()) / s.sampleRate(); }

// The largest distance from zero, so a negative swing counts as much as a positive one; an empty
// buffer gives 0.
float peak(const tools::SoundBuffer& s)
{
    float top = 0;
    for (float v : s.samples())
        top = std::max(top, std::fabs(v));
    return top;
}

} // namespace

TEST(SoundRecipes, EveryEffectIsShortAndAudible)
{
    for (const char* name : kEffects) {
        const auto sound = tools::synthesise(name);
        ASSERT_TRUE(sound) << name;
        EXPECT_FALSE(tools::isMusic(name)) << name;
        EXPECT_GT(seconds(*sound), 0.1) << name;
        EXPECT_LT(seconds(*sound), 2.5) << name;
        // The lower bound catches a recipe that is nearly silent, the upper one a mix that the WAV
        // writer would have to clip.
        EXPECT_GT(peak(*sound), 0.5f) << name;
        EXPECT_LE(peak(*sound), 1.0f) << name;
    }
}

TEST(SoundRecipes, EveryMusicTrackIsALoopOfThirtySecondsOrMore)
{
    for (const char* name : kMusic) {
        const auto sound = tools::synthesise(name);
        ASSERT_TRUE(sound) << name;
        EXPECT_TRUE(tools::isMusic(name)) << name;
        EXPECT_GE(seconds(*sound), 30.0) << name;
        EXPECT_LE(peak(*sound), 1.0f) << name;
        // Notes ringing over the end were wrapped into the start, so the loop opens with sound.
        float opening = 0;
        // One non-zero sample among the first 200 is enough.
        for (std::size_t i = 0; i < 200; ++i)
            opening = std::max(opening, std::fabs(sound->samples()[i]));
        EXPECT_GT(opening, 0.0f) << name;
    }
}

TEST(SoundRecipes, UnknownNamesHaveNoRecipe)
{
    // Names match by case: "dirt" has a recipe, "DIRT" does not.
    EXPECT_FALSE(tools::synthesise("DIRT"));
    EXPECT_FALSE(tools::synthesise(""));
}

TEST(SoundBuffer, WritesPastTheEndWrapOnlyInALoop)
{
    // Ten samples per second for one second give indices 0 to 9. Index 12 lands on 12 - 10 = 2 in
    // the loop and is dropped in the other buffer.
    tools::SoundBuffer loop(10, 1.0, true);
    tools::SoundBuffer once(10, 1.0, false);
    loop.add(12, 0.5f);
    once.add(12, 0.5f);
    EXPECT_FLOAT_EQ(loop.samples()[2], 0.5f);
    for (float v : once.samples())
        EXPECT_EQ(v, 0.0f);
}

TEST(WavWriter, SdlReadsTheSamplesBack)
{
    tools::SoundBuffer sound(22050, 0.01, false);
    sound.add(0, 1.0f);
    sound.add(1, -0.5f);
    sound.add(2, 2.0f);  // clipped
    const std::string bytes = tools::wavBytes(sound);
    SDL_AudioSpec spec{};
    Uint8* data = nullptr;
    Uint32 length = 0;
    // SDL reads straight from this memory without copying it, so bytes must outlive the load.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // The 1 makes SDL close rw itself, even on failure. The samples are allocated by SDL and go
    // back through SDL_FreeWAV.
    ASSERT_NE(SDL_LoadWAV_RW(rw, 1, &spec, &data, &length), nullptr) << SDL_GetError();
    EXPECT_EQ(spec.freq, 22050);
    EXPECT_EQ(spec.channels, 1);
    EXPECT_EQ(spec.format, AUDIO_S16LSB);
    // One channel of 16-bit samples takes two bytes per sample.
    ASSERT_EQ(length, sound.size() * 2);
    const auto* samples = reinterpret_cast<const Sint16*>(data);
    EXPECT_EQ(samples[0], 32767);
    // Half of 32767 is 16383.5, so cutting off the fraction would give -16383 and fail here.
    EXPECT_EQ(samples[1], -16384);
    // Too loud a sample stays at the maximum instead of overflowing into a negative value.
    EXPECT_EQ(samples[2], 32767);
    // A sample that was never written reads back as silence.
    EXPECT_EQ(samples[3], 0);
    SDL_FreeWAV(data);
}
