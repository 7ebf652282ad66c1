#include "viewer/sound/wavfile.h"

#include <algorithm>

#include "base/util/byteorder.h"

namespace {

constexpr std::uint32_t kHeaderBytesAfterSize = 36;
constexpr std::uint32_t kFormatBytes = 16;
constexpr std::uint16_t kPcmFormat = 1;
constexpr std::uint16_t kChannels = 1;
constexpr std::uint16_t kSampleBytes = 2;

}  // namespace

void adpcm_decoder(std::string_view stream, std::span<std::int16_t> samples, adpcm_state& state) {
    for (std::size_t i = 0; i < std::min(samples.size(), 2 * stream.size()); ++i) {
        const unsigned char codes = stream[i / 2];
        samples[i] = state.decode(i % 2 == 0 ? codes >> 4 : codes & 0x0F);
    }
}

std::string composeWavFile(std::span<const std::int16_t> samples) {
    const auto dataBytes = static_cast<std::uint32_t>(samples.size_bytes());

    std::string file = "RIFF";
    appendLittle32(file, kHeaderBytesAfterSize + dataBytes);
    file += "WAVEfmt ";
    appendLittle32(file, kFormatBytes);
    appendLittle16(file, kPcmFormat);
    appendLittle16(file, kChannels);
    appendLittle32(file, kAdpcmSampleRate);
    appendLittle32(file, kAdpcmSampleRate * kSampleBytes);
    appendLittle16(file, kSampleBytes);
    appendLittle16(file, 8 * kSampleBytes);
    file += "data";
    appendLittle32(file, dataBytes);
    for (const std::int16_t sample : samples) {
        appendLittle16(file, static_cast<std::uint16_t>(sample));
    }
    return file;
}
