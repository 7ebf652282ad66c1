/*
 * Decodes a stream of 4-bit codes into 16-bit samples and wraps them as a WAV file. The header can
 * go out before anything is decoded, because each byte of the stream gives exactly four bytes of
 * samples, so both sizes follow from the stream's length.
 */
#include "viewer/sound/wavfile.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "base/util/byteorder.h"

namespace {

// What stands between the RIFF size and the samples: "WAVE" 4, the format chunk 8 + 16, the head
// of the data chunk 8.
constexpr std::uint32_t kHeaderBytesAfterSize = 36;
constexpr std::uint32_t kFormatBytes = 16;
constexpr std::uint16_t kPcmFormat = 1;
constexpr std::uint16_t kChannels = 1;
constexpr std::uint16_t kSampleBytes = 2;
/// Each byte of a stream holds two samples.
constexpr std::size_t kWavBytesPerCode = 2 * kSampleBytes;

std::string wavHeader(std::uint32_t dataBytes) {
    std::string header = "RIFF";
    appendLittle32(header, kHeaderBytesAfterSize + dataBytes);
    header += "WAVEfmt ";
    appendLittle32(header, kFormatBytes);
    appendLittle16(header, kPcmFormat);
    appendLittle16(header, kChannels);
    appendLittle32(header, kAdpcmSampleRate);
    appendLittle32(header, kAdpcmSampleRate * kSampleBytes);
    appendLittle16(header, kSampleBytes);
    appendLittle16(header, 8 * kSampleBytes);
    header += "data";
    appendLittle32(header, dataBytes);
    return header;
}

}  // namespace

void adpcm_decoder(std::string_view stream, std::span<std::int16_t> samples, adpcm_state& state) {
    for (std::size_t i = 0; i < std::min(samples.size(), 2 * stream.size()); ++i) {
        // The high half comes first: 0x3A gives the code 3, then 10.
        const unsigned char codes = stream[i / 2];
        samples[i] = state.decode(i % 2 == 0 ? codes >> 4 : codes & 0x0F);
    }
}

bool writeWavOfAdpcm(std::string_view stream, const std::function<bool(std::string_view)>& write) {
    constexpr std::size_t kMaxDataBytes =
        std::numeric_limits<std::uint32_t>::max() - kHeaderBytesAfterSize;
    // Dividing the limit avoids an overflow in the product. The longest stream allowed has
    // 1073741814 bytes.
    if (stream.size() > kMaxDataBytes / kWavBytesPerCode) return false;
    if (!write(wavHeader(static_cast<std::uint32_t>(kWavBytesPerCode * stream.size()))))
        return false;

    constexpr std::size_t kCodesPerPiece = kWavPieceBytes / kWavBytesPerCode;
    std::vector<std::int16_t> samples(2 * kCodesPerPiece);
    std::string piece;
    piece.reserve(kWavPieceBytes);
    // One state for all pieces: each sample builds on those before it, so a fresh state would
    // break the sound at every 16384th byte.
    adpcm_state state;
    for (std::size_t start = 0; start < stream.size(); start += kCodesPerPiece) {
        const std::string_view codes = stream.substr(start, kCodesPerPiece);
        // The last piece may be shorter; the cut keeps samples of the piece before out of it.
        const std::span<std::int16_t> decoded(samples.data(), 2 * codes.size());
        adpcm_decoder(codes, decoded, state);
        piece.clear();
        for (const std::int16_t sample : decoded) {
            appendLittle16(piece, static_cast<std::uint16_t>(sample));
        }
        if (!write(piece)) return false;
    }
    return true;
}
