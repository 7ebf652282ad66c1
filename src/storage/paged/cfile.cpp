#include "storage/paged/cfile.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <limits>

#include "base/files/fullfilename.h"
#include "base/util/ascii.h"
#include "storage/compression/pagecodec.h"
#include "storage/paged/pagetable.h"

namespace {

constexpr std::string_view kDataEnding = ".bof";
constexpr std::string_view kIndexEnding = ".idx";
constexpr std::int32_t kFullPage = kPageSize;
constexpr std::int32_t kLargestOffset = std::numeric_limits<std::int32_t>::max();

struct OpenMode {
    bool writable = false;
    bool truncates = false;
    bool appends = false;
};

std::optional<OpenMode> parseMode(std::string_view letters) {
    if (letters.find_first_not_of("rwa+b") != letters.npos) return {};
    const std::size_t deciding = letters.find_last_not_of('b');
    const bool writable = deciding != letters.npos && letters[deciding] != 'r';
    return OpenMode{writable, writable && letters.find('w') != letters.npos,
                    letters.find('a') != letters.npos};
}

std::string pathOf(std::string_view name, std::string_view ending) {
    const bool hasEnding = ascii::endsWithIgnoringCase(name, kDataEnding) ||
                           ascii::endsWithIgnoringCase(name, kIndexEnding);
    if (hasEnding && name.size() > ending.size()) name.remove_suffix(ending.size());
    return getCorrectFileName(std::string(name).append(ending));
}

class Scrambler {
public:
    explicit Scrambler(std::uint32_t code = 0) : active_(code >> 24 != 0) {
        // Modulo 255, not 256: published books were scrambled this way.
        for (std::size_t i = 0; i < key_.size(); ++i)
            key_[i] = (code >> (8 * i)) % 255;
    }

    /// Scrambles or unscrambles bytes that belong at `position` of a page.
    void copy(unsigned char* to, const unsigned char* from, std::size_t count,
              std::size_t position) const {
        std::memcpy(to, from, count);
        if (!active_) return;
        for (std::size_t i = 0; i < count; ++i)
            to[i] ^= key_[(position + i) % key_.size()];
    }

private:
    bool active_;
    std::array<unsigned char, 4> key_;
};

}  // namespace

/// Holds the page that the position lies in. Only the last page is ever modified.
class CFILE {
public:
    CFILE(std::string_view name, bool writable)
        : dataPath_(pathOf(name, kDataEnding)),
          indexPath_(pathOf(name, kIndexEnding)),
          writable_(writable) {}

    bool open(const OpenMode& mode) {
        if (!openFiles(mode.truncates)) return false;
        if (mode.truncates && !table_.initialize()) return false;
        const std::optional<std::int32_t> length = table_.streamLength();
        if (!length) return false;
        length_ = *length;
        return seek(mode.appends ? length_ : 0);
    }

    bool openFiles(bool truncate) {
        using enum FileDescriptor::Mode;
        const auto mode = truncate ? Truncate : writable_ ? ReadWrite : Read;
        data_ = FileDescriptor::open(dataPath_, mode);
        if (data_) table_ = PageTable(FileDescriptor::open(indexPath_, mode));
        return data_ && table_.isOpen();
    }

    /// False when the system reports a late write error.
    bool closeFiles() {
        if (!data_) return true;
        const bool dataClosed = data_.close();
        return table_.close() && dataClosed;
    }

    std::size_t read(unsigned char* to, std::size_t count) {
        std::size_t done = 0;
        while (!failed_ && done < count) {
            const std::size_t piece = std::min<std::size_t>(count - done, fill_ - inPage_);
            scrambler_.copy(to + done, bytes_.data() + inPage_, piece, inPage_);
            inPage_ += piece;
            done += piece;
            if (inPage_ < fill_) break;
            if (fill_ < kFullPage) {
                atEnd_ = true;
                break;
            }
            load(page_ + 1);
        }
        return done;
    }

    std::size_t append(const unsigned char* from, std::size_t count) {
        if (failed_ || !writable_ || position() != length_) return 0;
        if (count > static_cast<std::size_t>(kLargestOffset - length_)) return 0;
        std::size_t done = 0;
        while (done < count) {
            const std::size_t piece = std::min<std::size_t>(count - done, kFullPage - fill_);
            scrambler_.copy(bytes_.data() + fill_, from + done, piece, fill_);
            if (fill_ + piece < kPageSize) {
                inPage_ = fill_ += piece;
                modified_ = true;
            } else if (!storeFullPage()) {
                break;
            }
            length_ += piece;
            done += piece;
        }
        return done;
    }

    bool seek(std::int64_t target) {
        atEnd_ = false;
        if (!flush() || target < 0 || target > length_) return false;
        const std::int32_t page = target / kFullPage;
        if ((page != page_ || failed_) && !load(page)) return false;
        inPage_ = target % kFullPage;
        atEnd_ = target == length_;
        return true;
    }

    bool flush() { return !modified_ || store(fill_); }

    std::int32_t position() const { return page_ * kFullPage + inPage_; }
    std::int32_t length() const { return length_; }
    bool atEnd() const { return atEnd_; }
    bool failed() const { return failed_; }
    void setScrambleCode(std::uint32_t code) { scrambler_ = Scrambler(code); }

private:
    bool fail() {
        failed_ = true;
        return false;
    }

    bool load(std::int32_t page) {
        const std::optional<PageExtent> extent = table_.find(page);
        if (!extent || !data_.seek(extent->start)) return fail();
        const std::int32_t expected = std::min(kFullPage, length_ - page * kFullPage);
        if (decompress(data_.get(), bytes_, extent->end - extent->start) < expected) return fail();
        enterPage(page, *extent, expected);
        return true;
    }

    /// Writes the first `size` bytes of the page over its former stream.
    bool store(std::int32_t size) {
        if (!data_.seek(extent_.start)) return fail();
        const int written = ___compress(
            data_.get(), std::string_view(reinterpret_cast<const char*>(bytes_.data()), size));
        if (written < 0 || written > kLargestOffset - extent_.start) return fail();
        extent_.end = extent_.start + written;
        if (!table_.recordLastPage(page_, extent_.end, page_ * kFullPage + size)) return fail();
        modified_ = false;
        return true;
    }

    bool storeFullPage() {
        // Should this fail halfway, closing has to put the shorter page back.
        modified_ = fill_ > 0;
        if (!store(kFullPage)) return false;
        enterPage(page_ + 1, {extent_.end, extent_.end}, 0);
        return true;
    }

    void enterPage(std::int32_t page, PageExtent extent, std::int32_t fill) {
        page_ = page;
        extent_ = extent;
        fill_ = fill;
        inPage_ = 0;
    }

    const std::string dataPath_;
    const std::string indexPath_;
    const bool writable_;
    FileDescriptor data_;
    PageTable table_;
    Scrambler scrambler_;
    std::int32_t length_ = 0;

    std::int32_t page_ = -1;
    PageExtent extent_;
    std::int32_t fill_ = 0;
    std::int32_t inPage_ = 0;
    std::array<unsigned char, kPageSize> bytes_{};  ///< Scrambled, as they are stored.

    bool modified_ = false;
    bool atEnd_ = false;
    bool failed_ = false;
};

void CFileCloser::operator()(CFILE* file) const {
    file->flush();
    delete file;
}

CFilePtr cfopen(std::string_view name, std::string_view mode) {
    const std::optional<OpenMode> parsed = parseMode(mode);
    if (name.empty() || !parsed) {
        errno = name.empty() ? ENOMEM : EINVAL;
        return nullptr;
    }
    CFilePtr file(new CFILE(name, parsed->writable));
    return file->open(*parsed) ? std::move(file) : nullptr;
}

int cfclose(CFilePtr file) {
    return file ? cftmpclose(file.get()) : -1;
}

std::size_t cfread(void* buffer, std::size_t size, std::size_t count, CFILE* file) {
    return file->read(static_cast<unsigned char*>(buffer), size * count);
}

std::size_t cfwrite(const void* buffer, std::size_t size, std::size_t count, CFILE* file) {
    return file->append(static_cast<const unsigned char*>(buffer), size * count);
}

int cfseek(CFILE* file, std::int64_t offset, int origin) {
    if (origin == SEEK_CUR)
        offset += file->position();
    else if (origin == SEEK_END)
        offset += file->length();
    else if (origin != SEEK_SET)
        return -1;
    return file->seek(offset) ? 0 : -1;
}

std::int32_t cftell(const CFILE* file) {
    return file->position();
}

std::int32_t cflength(const CFILE* file) {
    return file->length();
}

bool cfeof(const CFILE* file) {
    return file->atEnd();
}

bool cferror(const CFILE* file) {
    return file->failed();
}

int cfflush(CFILE* file) {
    return file->flush() ? 0 : -1;
}

int cftmpclose(CFILE* file) {
    return file->flush() && file->closeFiles() ? 0 : -1;
}

CFILE* cftmpopen(CFilePtr& file) {
    if (file && !file->openFiles(false)) file.reset();
    return file.get();
}

void cfSetEncryption(CFILE* file, std::uint32_t code) {
    file->setScrambleCode(code);
}
