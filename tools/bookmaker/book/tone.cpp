/*
 * Samples a sine that fades in a straight line to nothing over one second and packs it as two
 * 4-bit codes per byte. The encoder has no formula of its own: it tries each code on the decoder
 * and keeps the best.
 */
#include "bookmaker/book/tone.h"

#include <cmath>
#include <cstdlib>
#include <numbers>

#include "base/sound/adpcm.h"

namespace bookmaker {
namespace {

constexpr double kAmplitude = 12000;
constexpr int kCodes = 16;

/// The code that brings the decoder closest to `sample`. The state follows it.
int encode(int sample, adpcm_state& state) {
    const auto distance = [&](int code) {
        // A copy, so that a trial leaves the real state alone.
        adpcm_state trial = state;
        return std::abs(trial.decode(code) - sample);
    };
    int best = 0;
    for (int code = 1; code < kCodes; ++code) {
        if (distance(code) < distance(best)) best = code;
    }
    state.decode(best);
    return best;
}

}  // namespace

std::string adpcmTone(double hertz) {
    const auto sample = [hertz](int index) {
        const double time = static_cast<double>(index) / kAdpcmSampleRate;
        return static_cast<int>(kAmplitude * (1 - time) *
                                std::sin(2 * std::numbers::pi * hertz * time));
    };

    std::string bytes;
    adpcm_state state;
    for (int index = 0; index < kAdpcmSampleRate; index += 2) {
        const int high = encode(sample(index), state);
        // The earlier sample goes into the high nibble. It needs its own statement: both calls
        // advance `state`, and `|` doesn't fix which operand runs first.
        bytes += static_cast<char>(high << 4 | encode(sample(index + 1), state));
    }
    return bytes;
}

}  // namespace bookmaker
