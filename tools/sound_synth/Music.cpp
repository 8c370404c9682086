// Each track is a table: tempo, one chord per bar, a melody motif over the chord's tones and a
// drum pattern. Notes that ring past the end wrap into the start, so the loop has no seam.
#include "Music.h"

#include <array>
#include <cmath>

namespace tools {

namespace {

constexpr int kRate = 44100;
constexpr int kStepsPerBar = 8;  // eighth notes in 4/4
constexpr int kRest = -99;

struct Chord {
    int root;  ///< MIDI note of the bass root
    bool minor;
};

struct TrackSpec {
    double bpm;
    std::array<Chord, 16> bars;
    std::array<int, kStepsPerBar> motifA;  ///< chord-tone indices (0 root, 1 third, 2 fifth, 3 octave...), kRest
    std::array<int, kStepsPerBar> motifB;
    std::array<int, kStepsPerBar> kick;    ///< 1 where the kick sounds
    std::array<int, kStepsPerBar> hat;
    Wave lead;
    double leadGain;
    double leadDecay;
    int leadOctave;  ///< semitones added to the root for the melody
    Wave bassWave;
    bool walkingBass;
};

int chordTone(const Chord& c, int index)
{
    const int third = c.minor ? 3 : 4;
    constexpr int octave = 12;
    const int steps[] = {0, third, 7};
    const int oct = index >= 0 ? index / 3 : -1 + (index + 1) / 3;
    const int i = ((index % 3) + 3) % 3;
    return c.root + steps[i] + oct * octave;
}

SoundBuffer renderTrack(const TrackSpec& t)
{
    const double step = 60.0 / t.bpm / 2;
    const double barSeconds = step * kStepsPerBar;
    SoundBuffer s(kRate, barSeconds * static_cast<double>(t.bars.size()), true);
    std::uint32_t seed = 1;
    for (std::size_t bar = 0; bar < t.bars.size(); ++bar) {
        const Chord& c = t.bars[bar];
        const double barStart = barSeconds * static_cast<double>(bar);
        // Bass: root and fifth on the beats (or a walk through the chord).
        for (int beat = 0; beat < 4; ++beat) {
            const int note = t.walkingBass ? chordTone(c, beat == 3 ? 1 : beat % 3) : (beat % 2 == 0 ? c.root : c.root + 7);
            const double hz = midiHz(note - 12);
            renderVoice(s, barStart + beat * 2 * step,
                        {t.bassWave, hz, hz, step * 1.8, 0.005, step * 1.2, 0.03, 0.42, 0, 0, 900});
        }
        // Pad: the chord held softly.
        for (int k = 0; k < 3; ++k) {
            const double hz = midiHz(chordTone(c, k) + 12);
            renderVoice(s, barStart, {Wave::Triangle, hz, hz, barSeconds, 0.08, barSeconds * 0.9, 0.1, 0.07});
        }
        // Melody: motif A on even bars, B on odd ones, every fourth bar an octave higher ending.
        const auto& motif = bar % 2 == 0 ? t.motifA : t.motifB;
        for (int i = 0; i < kStepsPerBar; ++i) {
            if (motif[static_cast<std::size_t>(i)] == kRest)
                continue;
            int note = chordTone(c, motif[static_cast<std::size_t>(i)]) + t.leadOctave;
            if (bar % 4 == 3 && i >= 6)
                note += 12;
            const double hz = midiHz(note);
            renderVoice(s, barStart + i * step,
                        {t.lead, hz, hz, step * 1.6, 0.006, t.leadDecay, 0.04, t.leadGain, 5.5, 0.004, 3200});
        }
        // Drums.
        for (int i = 0; i < kStepsPerBar; ++i) {
            const double at = barStart + i * step;
            if (t.kick[static_cast<std::size_t>(i)])
                renderVoice(s, at, {Wave::Sine, 130, 45, 0.18, 0.002, 0.07, 0.02, 0.55});
            if (t.hat[static_cast<std::size_t>(i)])
                renderVoice(s, at, {Wave::Noise, 1, 1, 0.05, 0.001, 0.015, 0.01, 0.12, 0, 0, 7000}, seed++);
        }
    }
    s.normalise(0.7f);
    return s;
}

} // namespace

SoundBuffer menuMusic()
{
    // G major, bright and bouncy: 16 bars at 104 bpm, about 37 s.
    constexpr TrackSpec t{104,
                          {{{55, false}, {55, false}, {60, false}, {62, false}, {55, false}, {52, true}, {60, false},
                            {62, false}, {60, false}, {55, false}, {60, false}, {62, false}, {52, true}, {60, false},
                            {62, false}, {55, false}}},
                          {0, kRest, 1, 2, 3, 2, 1, kRest},
                          {2, 1, 2, kRest, 4, 3, 2, 1},
                          {1, 0, 0, 0, 1, 0, 0, 0},
                          {0, 1, 0, 1, 0, 1, 0, 1},
                          Wave::Square,
                          0.2,
                          0.18,
                          12,
                          Wave::Triangle,
                          false};
    return renderTrack(t);
}

SoundBuffer gameMusic()
{
    // A minor, slow and sparse for the dark of the mine: 16 bars at 80 bpm, 48 s.
    constexpr TrackSpec t{80,
                          {{{57, true}, {57, true}, {53, false}, {55, false}, {57, true}, {52, true}, {53, false},
                            {52, false}, {57, true}, {57, true}, {50, true}, {52, true}, {53, false}, {55, false},
                            {52, false}, {57, true}}},
                          {0, kRest, kRest, 2, kRest, 1, kRest, kRest},
                          {kRest, 2, kRest, kRest, 3, kRest, 1, kRest},
                          {1, 0, 0, 0, 0, 0, 0, 0},
                          {0, 0, 1, 0, 0, 0, 1, 0},
                          Wave::Triangle,
                          0.32,
                          0.45,
                          12,
                          Wave::Sine,
                          false};
    return renderTrack(t);
}

SoundBuffer shopMusic()
{
    // C major honky-tonk with a walking bass: 16 bars at 120 bpm, 32 s.
    constexpr TrackSpec t{120,
                          {{{48, false}, {53, false}, {48, false}, {55, false}, {48, false}, {53, false}, {55, false},
                            {48, false}, {53, false}, {53, false}, {48, false}, {57, true}, {50, true}, {55, false},
                            {48, false}, {55, false}}},
                          {0, 1, 2, 3, kRest, 2, 1, 2},
                          {3, kRest, 2, 1, 0, kRest, 1, kRest},
                          {1, 0, 0, 0, 1, 0, 0, 0},
                          {1, 1, 1, 1, 1, 1, 1, 1},
                          Wave::Saw,
                          0.16,
                          0.15,
                          24,
                          Wave::Triangle,
                          true};
    return renderTrack(t);
}

} // namespace tools
