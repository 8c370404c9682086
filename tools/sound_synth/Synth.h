// Building blocks of the synthesised sounds: oscillators, envelopes, noise and a mono buffer.
#pragma once

#include <cstdint>
#include <vector>

namespace tools {

enum class Wave { Sine, Square, Triangle, Saw, Noise };

/// A mono buffer of samples in -1..1 at a fixed rate; writes past the end wrap to the start when
/// the buffer is a loop, and are dropped otherwise.
class SoundBuffer {
public:
    SoundBuffer(int sampleRate, double seconds, bool loop);

    int sampleRate() const { return rate_; }
    std::size_t size() const { return samples_.size(); }
    const std::vector<float>& samples() const { return samples_; }

    /// Adds `value` at sample index `i` (wrapping for loops).
    void add(std::size_t i, float value);
    /// Scales the whole buffer so its peak is `peak` (nothing for silence).
    void normalise(float peak);

private:
    int rate_;
    bool loop_;
    std::vector<float> samples_;
};

/// One voice: a wave whose pitch may glide, under an attack / exponential-decay envelope.
struct Voice {
    Wave wave = Wave::Sine;
    double startHz = 440;
    double endHz = 440;       ///< pitch at the end of the note (glides exponentially)
    double seconds = 0.2;
    double attack = 0.005;    ///< seconds to full level
    double decay = 0.2;       ///< time constant of the exponential fall after the attack
    double release = 0.02;    ///< linear fade over the last seconds of the note
    double gain = 0.5;
    double vibratoHz = 0;     ///< pitch wobble
    double vibratoDepth = 0;  ///< fraction of the pitch
    double lowpass = 0;       ///< one-pole low-pass cut-off in Hz (0 = none)
};

/// Mixes one voice into `out` starting at `startSeconds`. `noiseSeed` makes noise repeatable.
void renderVoice(SoundBuffer& out, double startSeconds, const Voice& voice, std::uint32_t noiseSeed = 1);

/// Frequency of a MIDI note number (69 = A4 = 440 Hz).
double midiHz(int note);

} // namespace tools
