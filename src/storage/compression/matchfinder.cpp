#include "storage/compression/matchfinder.h"

#include <algorithm>
#include <array>

#include "storage/compression/pagecodec.h"

namespace pagestream {
namespace {

constexpr int kMinMatch = 3;
constexpr int kMaxMatch = 258;
constexpr int kMaxDistance = 7930;
constexpr int kMaxShortMatchDistance = 4096;  // Beyond it, three literals are cheaper.
constexpr int kGoodMatch = 32;                // To beat one, a quarter of the effort is enough.
constexpr int kMaxChain = 4096;
constexpr int kHashSize = 1024;
constexpr int kHashShift = 4;

struct Match {
    int length = 0;
    int distance = 0;
};

/// Links each position to the one before it whose three bytes have the same hash. Position 0 ends
/// a chain, so no match ever starts there.
class HashChains {
public:
    explicit HashChains(std::string_view page)
        : bytes_(reinterpret_cast<const unsigned char*>(page.data())), size_(page.size()) {
        std::array<std::uint16_t, kHashSize> heads{};
        for (int at = 0; at + kMinMatch <= size_; ++at) {
            const int hash =
                (bytes_[at] << 2 * kHashShift ^ bytes_[at + 1] << kHashShift ^ bytes_[at + 2]) %
                kHashSize;
            previous_[at] = heads[hash];
            heads[hash] = at;
        }
    }

    /// The nearest of the longest matches at `at`, when it is longer than `toBeat`.
    Match longestMatch(int at, int toBeat) const {
        const int limit = std::min(kMaxMatch, size_ - at);
        const int earliest = std::max(1, at - kMaxDistance);
        int tries = toBeat >= kGoodMatch ? kMaxChain / 4 : kMaxChain;

        Match best{std::max(toBeat, kMinMatch - 1), 0};
        for (int from = previous_[at]; from >= earliest && best.length < limit && tries-- > 0;
             from = previous_[from]) {
            if (bytes_[from + best.length] != bytes_[at + best.length]) continue;
            int length = 0;
            while (length < limit && bytes_[from + length] == bytes_[at + length])
                ++length;
            if (length > best.length) best = {length, at - from};
        }

        const bool tooFar = best.length == kMinMatch && best.distance > kMaxShortMatchDistance;
        return best.distance == 0 || tooFar ? Match{} : best;
    }

private:
    const unsigned char* bytes_;
    int size_;
    std::array<std::uint16_t, kPageSize> previous_{};
};

}  // namespace

std::vector<Token> tokenize(std::string_view page) {
    const HashChains chains(page);
    std::vector<Token> tokens;
    tokens.reserve(page.size());

    Match match;
    for (int at = 0; at < std::ssize(page);) {
        if (match.length == 0) match = chains.longestMatch(at, 0);
        // A match is put off for as long as the next position has a longer one.
        const Match next = match.length > 0 ? chains.longestMatch(at + 1, match.length) : Match{};
        if (match.length == 0 || next.length > 0) {
            tokens.push_back({static_cast<unsigned char>(page[at++]), 0});
        } else {
            tokens.push_back({static_cast<std::uint16_t>(match.length),
                              static_cast<std::uint16_t>(match.distance)});
            at += match.length;
        }
        match = next;
    }
    return tokens;
}

}  // namespace pagestream
