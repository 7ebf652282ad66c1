#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "base/sound/adpcm.h"

/// Fills `samples` from an IMA ADPCM stream, as far as that goes.
void adpcm_decoder(std::string_view stream, std::span<std::int16_t> samples, adpcm_state& state);

/// The most bytes of samples that `writeWavOfAdpcm` hands on at a time.
inline constexpr std::size_t kWavPieceBytes = std::size_t{1} << 16;

/// Writes the WAV file of an IMA ADPCM stream, in one channel at the rate of the books' sounds: the
/// header, then the samples piece by piece, so that a long sound is never held decoded as a whole.
/// `write` answers false to stop. False when it stopped, or when the stream is too long for the
/// sizes of a WAV file.
bool writeWavOfAdpcm(std::string_view stream, const std::function<bool(std::string_view)>& write);
