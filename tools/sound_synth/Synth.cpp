// Oscillators and envelopes; noise is a fixed LCG so every build writes the same bytes.
#include "Synth.h"

#include <algorithm>
#include <cmath>

namespace tools {

namespace {

constexpr double kTwoPi = 6.283185307179586;

// Phase counts cycles, and only its fraction matters. The noise state is the caller's, so the
// sequence carries on from sample to sample.
double oscillator(Wave wave, double phase, std::uint32_t& noise)
{
    const double p = phase - std::floor(phase);
    switch (wave) {
    case Wave::Sine: return std::sin(kTwoPi * p);
    case Wave::Square: return p < 0.5 ? 0.8 : -0.8;
    case Wave::Triangle: return p < 0.5 ? 4 * p - 1 : 3 - 4 * p;
    case Wave::Saw: return 2 * p - 1;
    case Wave::Noise:
        // Unsigned overflow wraps by design. Dropping the low 8 bits, the least random in such a
        // generator, leaves 24 bits; dividing by 2^23 and subtracting 1 maps them to -1 up to just
        // under 1.
        noise = noise * 1664525u + 1013904223u;
        return static_cast<double>(noise >> 8) / 8388608.0 - 1.0;
    }
    return 0;
}

} // namespace

SoundBuffer::SoundBuffer(int sampleRate, double seconds, bool loop)
    : rate_(sampleRate), loop_(loop), samples_(static_cast<std::size_t>(seconds * sampleRate), 0.0f)
{
}

void SoundBuffer::add(std::size_t i, float value)
{
    if (samples_.empty())
        return;
    if (i >= samples_.size()) {
        if (!loop_)
            return;
        // A modulo, not one subtraction, so a tail longer than the whole loop still lands inside
        // it.
        i %= samples_.size();
    }
    samples_[i] += value;
}

void SoundBuffer::normalise(float peak)
{
    float top = 0;
    for (float s : samples_)
        top = std::max(top, std::fabs(s));
    // Silence would otherwise divide by zero.
    if (top <= 0)
        return;
    for (float& s : samples_)
        s *= peak / top;
}

double midiHz(int note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

void renderVoice(SoundBuffer& out, double startSeconds, const Voice& v, std::uint32_t noiseSeed)
{
    const double rate = out.sampleRate();
    const auto count = static_cast<std::size_t>(v.seconds * rate);
    const auto start = static_cast<std::size_t>(std::max(0.0, startSeconds) * rate);
    // An alpha of 1 makes the filter pass its input unchanged; 380 Hz at a rate of 22050 gives
    // about 0.10.
    const double alpha = v.lowpass > 0 ? 1.0 - std::exp(-kTwoPi * v.lowpass / rate) : 1.0;
    std::uint32_t noise = noiseSeed;
    double phase = 0;
    double filtered = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / rate;
        const double along = v.seconds > 0 ? t / v.seconds : 0;
        // Equal times give equal pitch ratios: 140 to 70 Hz passes 99 Hz halfway. Both ends must
        // be above zero.
        double hz = v.startHz * std::pow(v.endHz / v.startHz, along);
        if (v.vibratoDepth > 0)
            hz *= 1.0 + v.vibratoDepth * std::sin(kTwoPi * v.vibratoHz * t);
        // Summing the phase step by step keeps the wave continuous while the pitch moves.
        phase += hz / rate;
        double env = t < v.attack ? t / v.attack : std::exp(-(t - v.attack) / std::max(v.decay, 1e-4));
        const double left = v.seconds - t;
        // The fade multiplies the decay, bringing the note close to zero at its end so it does not
        // click.
        if (left < v.release)
            env *= std::max(0.0, left / v.release);
        const double raw = oscillator(v.wave, phase, noise);
        filtered += alpha * (raw - filtered);
        out.add(start + i, static_cast<float>(filtered * env * v.gain));
    }
}

} // namespace tools
