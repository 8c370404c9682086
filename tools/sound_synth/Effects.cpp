// The sound effects: short, dry, and loud enough to read over the music.
#include "Effects.h"

namespace tools {

namespace {

// Half the rate the music uses, so effects carry nothing above 11025 Hz. The buffers here do not
// loop: whatever a voice renders past the buffer's length is dropped, so start plus duration has
// to fit.
constexpr int kRate = 22050;

} // namespace

// The grains start at 0, 0.06 and 0.12 s and last 0.16 s, so they overlap and end at 0.28 s,
// inside the buffer. Gain falls 0.7, 0.55, 0.4 and cut-off 1800, 1400, 1000 Hz. Separate seeds
// keep them from being copies of one noise. Noise ignores phase, so its two pitch values of 1 have
// no audible effect.
SoundBuffer dirtEffect()
{
    SoundBuffer s(kRate, 0.32, false);
    // A crunch: three grains of filtered noise, each a little lower.
    for (int i = 0; i < 3; ++i)
        renderVoice(s, 0.06 * i, {Wave::Noise, 1, 1, 0.16, 0.002, 0.045, 0.02, 0.7 - 0.15 * i, 0, 0, 1800.0 - 400 * i},
                    11u + static_cast<unsigned>(i));
    renderVoice(s, 0, {Wave::Sine, 140, 70, 0.14, 0.002, 0.05, 0.02, 0.5});
    // Voices simply sum, so the peak depends on how they overlap; scaling has to come after the
    // last voice.
    s.normalise(0.8f);
    return s;
}

SoundBuffer rockEffect()
{
    SoundBuffer s(kRate, 0.9, false);
    // The low cut-off leaves a rumble, doubled by a sine that drops an octave. The brighter burst
    // at 0.18 s sounds like a second knock.
    renderVoice(s, 0, {Wave::Noise, 1, 1, 0.9, 0.004, 0.25, 0.1, 0.9, 0, 0, 380}, 7);
    renderVoice(s, 0, {Wave::Sine, 75, 38, 0.7, 0.003, 0.22, 0.1, 0.8});
    renderVoice(s, 0.18, {Wave::Noise, 1, 1, 0.3, 0.002, 0.06, 0.05, 0.4, 0, 0, 900}, 9);
    s.normalise(0.85f);
    return s;
}

SoundBuffer holeEffect()
{
    SoundBuffer s(kRate, 1.1, false);
    // The decay constant is longer than the note, so the falling whistle keeps about 70% of its
    // level until the release. It ends at 0.75 s, exactly where the two voices of the thud begin.
    renderVoice(s, 0, {Wave::Triangle, 1100, 160, 0.75, 0.01, 2.0, 0.05, 0.45, 9, 0.01});
    renderVoice(s, 0.75, {Wave::Noise, 1, 1, 0.35, 0.002, 0.09, 0.05, 0.9, 0, 0, 450}, 3);
    renderVoice(s, 0.75, {Wave::Sine, 90, 40, 0.35, 0.002, 0.12, 0.05, 0.9});
    s.normalise(0.85f);
    return s;
}

SoundBuffer foundEffect()
{
    SoundBuffer s(kRate, 0.9, false);
    constexpr int notes[] = {84, 88, 91, 96};  // C6 E6 G6 C7
    for (int i = 0; i < 4; ++i) {
        const double at = 0.07 * i;
        renderVoice(s, at, {Wave::Sine, midiHz(notes[i]), midiHz(notes[i]), 0.6, 0.003, 0.18, 0.05, 0.5});
        // An octave above the note and with a third of its decay time, this colours only the
        // strike, like a small bell.
        renderVoice(s, at, {Wave::Sine, 2 * midiHz(notes[i]), 2 * midiHz(notes[i]), 0.3, 0.002, 0.06, 0.05, 0.18});
    }
    s.normalise(0.8f);
    return s;
}

SoundBuffer robotMoveEffect()
{
    SoundBuffer s(kRate, 0.45, false);
    // The fast, deep vibrato turns the tone into a motor buzz; the four noise clicks, 0.1 s apart,
    // lie over it.
    renderVoice(s, 0, {Wave::Square, 110, 150, 0.45, 0.02, 1.0, 0.08, 0.35, 22, 0.08, 1200});
    for (int i = 0; i < 4; ++i)
        renderVoice(s, 0.1 * i, {Wave::Noise, 1, 1, 0.03, 0.001, 0.01, 0.01, 0.5, 0, 0, 4000},
                    21u + static_cast<unsigned>(i));
    s.normalise(0.7f);
    return s;
}

SoundBuffer robotDrillEffect()
{
    SoundBuffer s(kRate, 0.7, false);
    renderVoice(s, 0, {Wave::Saw, 190, 210, 0.7, 0.02, 2.0, 0.1, 0.45, 31, 0.04, 2200});
    renderVoice(s, 0, {Wave::Noise, 1, 1, 0.7, 0.02, 2.0, 0.1, 0.25, 0, 0, 2600}, 5);
    s.normalise(0.75f);
    return s;
}

SoundBuffer robotExplodeEffect()
{
    SoundBuffer s(kRate, 1.4, false);
    renderVoice(s, 0, {Wave::Noise, 1, 1, 1.4, 0.003, 0.35, 0.2, 1.0, 0, 0, 1400}, 17);
    // This duller layer has its own seed and a slower decay, so it is still heard once the
    // brighter blast has faded.
    renderVoice(s, 0, {Wave::Noise, 1, 1, 1.2, 0.003, 0.5, 0.2, 0.8, 0, 0, 300}, 19);
    renderVoice(s, 0, {Wave::Sine, 70, 30, 1.0, 0.003, 0.35, 0.1, 0.9});
    s.normalise(0.9f);
    return s;
}

SoundBuffer alarmEffect()
{
    SoundBuffer s(kRate, 0.95, false);
    for (int i = 0; i < 6; ++i) {
        // Even steps take the high tone, odd ones the low; six of 0.15 s fill 0.9 s back to back.
        const double hz = i % 2 == 0 ? 880 : 660;
        renderVoice(s, 0.15 * i, {Wave::Square, hz, hz, 0.15, 0.005, 1.0, 0.02, 0.35, 0, 0, 3000});
    }
    s.normalise(0.7f);
    return s;
}

SoundBuffer endLevelEffect()
{
    SoundBuffer s(kRate, 2.0, false);
    constexpr int notes[] = {72, 76, 79, 84};  // C5 E5 G5 C6
    constexpr double starts[] = {0, 0.16, 0.32, 0.52};
    for (int i = 0; i < 4; ++i) {
        // The first three notes are short; the last is held until 0.52 + 1.4 = 1.92 s and alone
        // gets vibrato, since a depth of 0 switches it off.
        const double len = i == 3 ? 1.4 : 0.22;
        const double hz = midiHz(notes[i]);
        renderVoice(s, starts[i], {Wave::Square, hz, hz, len, 0.01, i == 3 ? 0.6 : 0.3, 0.08, 0.3, 5, i == 3 ? 0.006 : 0, 2500});
        renderVoice(s, starts[i], {Wave::Triangle, hz / 2, hz / 2, len, 0.01, i == 3 ? 0.7 : 0.3, 0.08, 0.4});
    }
    s.normalise(0.8f);
    return s;
}

SoundBuffer bonusEffect()
{
    SoundBuffer s(kRate, 0.4, false);
    renderVoice(s, 0, {Wave::Square, midiHz(88), midiHz(88), 0.09, 0.002, 0.2, 0.02, 0.35, 0, 0, 4000});
    // Starts 0.01 s before the first note ends, so the step up of a fifth has no gap.
    renderVoice(s, 0.08, {Wave::Square, midiHz(95), midiHz(95), 0.3, 0.002, 0.12, 0.05, 0.35, 0, 0, 4000});
    renderVoice(s, 0.08, {Wave::Sine, 2 * midiHz(95), 2 * midiHz(95), 0.25, 0.002, 0.08, 0.05, 0.2});
    s.normalise(0.75f);
    return s;
}

} // namespace tools
