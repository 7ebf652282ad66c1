#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "base/sound/adpcm.h"

/// Fills `samples` from an IMA ADPCM stream, as far as that goes.
void adpcm_decoder(std::string_view stream, std::span<std::int16_t> samples, adpcm_state& state);

/// The bytes of a WAV file with these samples, in one channel at the rate of the books' sounds.
std::string composeWavFile(std::span<const std::int16_t> samples);
