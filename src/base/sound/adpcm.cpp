/*
 * Turns 4-bit codes into samples, each a change from the one before. `decode` updates both the
 * last sample and the step index, so codes must be passed in stream order, with one state for each
 * stream.
 */
#include "base/sound/adpcm.h"

#include <algorithm>
#include <iterator>

namespace {

constexpr int kSteps[] = {
    7,     8,     9,     10,    11,    12,    13,    14,    16,    17,    19,   21,    23,
    25,    28,    31,    34,    37,    41,    45,    50,    55,    60,    66,   73,    80,
    88,    97,    107,   118,   130,   143,   157,   173,   190,   209,   230,  253,   279,
    307,   337,   371,   408,   449,   494,   544,   598,   658,   724,   796,  876,   963,
    1060,  1166,  1282,  1411,  1552,  1707,  1878,  2066,  2272,  2499,  2749, 3024,  3327,
    3660,  4026,  4428,  4871,  5358,  5894,  6484,  7132,  7845,  8630,  9493, 10442, 11487,
    12635, 13899, 15289, 16818, 18500, 20350, 22385, 24623, 27086, 29794, 32767};
constexpr int kLastStep = std::size(kSteps) - 1;
constexpr int kStepChanges[] = {-1, -1, -1, -1, 2, 4, 6, 8};
constexpr int kSignBit = 8;

}  // namespace

// The code must be 0 to 15. From a fresh state code 7 gives 0 + 7 + 3 + 1 = 11 and step index 8;
// code 15 gives -11.
std::int16_t adpcm_state::decode(int code) {
    const int step = kSteps[stepIndex];
    const int magnitude = code % kSignBit;
    int difference = step / 8;
    if (magnitude & 4) difference += step;
    if (magnitude & 2) difference += step / 2;
    if (magnitude & 1) difference += step / 4;
    if (code & kSignBit) difference = -difference;

    // The index moves after the step was used, so it affects only the next code.
    stepIndex =
        static_cast<std::int8_t>(std::clamp(stepIndex + kStepChanges[magnitude], 0, kLastStep));
    previous = static_cast<std::int16_t>(std::clamp(previous + difference, INT16_MIN, INT16_MAX));
    return previous;
}
