#pragma once

#include <cstdint>

/// The books' sounds are IMA ADPCM streams of one channel, two codes a byte, the high one first.
constexpr int kAdpcmSampleRate = 22050;

/// An IMA ADPCM decoder between two samples.
struct adpcm_state {
    /// The sample that a 4-bit code stands for.
    std::int16_t decode(int code);

    std::int16_t previous = 0;
    std::int8_t stepIndex = 0;
};
