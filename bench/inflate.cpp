// Inflates the word list, page by page. Both sides read the same streams, written by our
// compressor.

#define ZLIB_CONST
#include <zlib.h>

#include <array>
#include <cstring>

#include "bench/harness.h"
#include "bench/wordlist.h"
#include "storage/compression/pagecodec.h"

namespace {

struct Page {
    std::string_view text;
    std::string stream;
};

/// zlib does not know our static codes, so the few pages that might use them are left out.
bool isOneDynamicBlock(std::string_view stream) {
    return (stream.front() & 0b111) == 0b101;
}

std::vector<Page> compressedPages() {
    const std::string_view text = bench::wordListText();
    std::vector<Page> pages;
    for (std::size_t at = 0; at + kPageSize <= text.size(); at += kPageSize) {
        Page page{text.substr(at, kPageSize), deflatePage(text.substr(at, kPageSize))};
        if (isOneDynamicBlock(page.stream)) pages.push_back(std::move(page));
    }
    bench::require(pages.size() > text.size() / kPageSize * 9 / 10, "most pages can be compared");
    return pages;
}

/// One state for all pages, which is the fastest way to use zlib.
class ZlibInflater {
public:
    ZlibInflater() { bench::require(inflateInit2(&state_, -MAX_WBITS) == Z_OK, "zlib starts"); }
    ~ZlibInflater() { inflateEnd(&state_); }

    int operator()(std::string_view stream, PageBuffer page) {
        inflateReset(&state_);
        state_.next_in = reinterpret_cast<const Bytef*>(stream.data());
        state_.avail_in = stream.size();
        state_.next_out = page.data();
        state_.avail_out = page.size();
        return inflate(&state_, Z_FINISH) == Z_STREAM_END ? state_.total_out : -1;
    }

private:
    z_stream state_{};
};

template <class Inflater>
void inflateAll(const std::vector<Page>& pages, Inflater& inflater) {
    std::array<unsigned char, kPageSize> buffer;
    for (const Page& page : pages) {
        bench::require(inflater(page.stream, buffer) == kPageSize &&
                           std::memcmp(buffer.data(), page.text.data(), kPageSize) == 0,
                       "every page inflates to its text");
    }
}

bench::Costs measureInflate() {
    const std::vector<Page> pages = compressedPages();
    ZlibInflater zlib;
    return bench::race([&] { inflateAll(pages, inflatePage); }, [&] { inflateAll(pages, zlib); });
}

const bench::Row kRow("inflate", "zlib", 1.0, measureInflate);

}  // namespace
