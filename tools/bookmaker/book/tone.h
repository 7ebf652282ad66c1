#pragma once

#include <string>

namespace bookmaker {

/// A fading sine tone of one second, as the books store sounds: IMA ADPCM, 22050 Hz, mono.
std::string adpcmTone(double hertz);

}  // namespace bookmaker
