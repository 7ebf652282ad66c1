/*
 * Reads stretches of paged compressed files into strings and joins whole files into one. Each
 * reader opens the file for a single call, seeks to the offset and gathers bytes through
 * appendFrom, which reports only a count. Whether a short count means the end or damage is then
 * asked of cferror. Merging copies its sources with the same helper, piece by piece.
 */
#include "facade/compressedfiles.h"

#include <algorithm>

#include "storage/paged/cfile.h"

namespace {

constexpr std::int64_t kPiece = 10000;

constexpr std::string_view kArticleStart = "@1";
constexpr std::int64_t kFirstArticleRead = 8000;
constexpr std::size_t kLongestArticle = 999999;

/// Answers how many bytes it has appended. Piece by piece, since a damaged file may claim any size.
std::int64_t appendFrom(CFILE* file, std::int64_t length, std::string& bytes) {
    std::int64_t appended = 0;
    while (appended < length) {
        char piece[kPiece];
        const std::size_t read = cfread(piece, 1, std::min(length - appended, kPiece), file);
        if (read == 0) break;
        bytes.append(piece, read);
        appended += static_cast<std::int64_t>(read);
    }
    return appended;
}

bool appendFile(const std::string& name, CFILE* target) {
    const CFilePtr source = cfopen(name, "rb");
    if (!source || cflength(source.get()) <= 0) return false;

    for (std::string piece; appendFrom(source.get(), kPiece, piece) > 0; piece.clear()) {
        if (cfwrite(piece.data(), 1, piece.size(), target) != piece.size()) return false;
    }
    // The loop ends alike at the end and at a failed read, so the source counts as whole only when
    // the position has reached its length.
    return !cferror(source.get()) && cftell(source.get()) == cflength(source.get());
}

}  // namespace

bool readCompressedData(std::string_view fileName, std::int64_t offset, std::int64_t length,
                        std::string_view mode, std::string& bytes) {
    bytes.clear();
    const CFilePtr file = cfopen(fileName, mode);
    if (!file) return false;
    if (cfseek(file.get(), offset, SEEK_SET) == 0) appendFrom(file.get(), length, bytes);
    return !cferror(file.get());
}

bool readCompressedBinary(std::string_view fileName, std::int64_t offset, std::int64_t length,
                          std::string& bytes) {
    return readCompressedData(fileName, offset, length, "rb", bytes);
}

bool readCompressedText(std::string_view fileName, std::int64_t offset, std::int64_t length,
                        std::string& text) {
    return readCompressedData(fileName, offset, length, "r", text);
}

bool readCompressedUTFArticle(std::string_view fileName, std::int64_t offset, std::string& text) {
    text.clear();
    const CFilePtr file = cfopen(fileName, "r");
    if (!file || cfseek(file.get(), offset, SEEK_SET) != 0) return false;

    // Each round asks for twice as much as the one before, so a long text grows to 8000, 24000,
    // 56000 bytes and so on; the seventh full read makes 1016000, which is past the limit.
    for (std::int64_t length = kFirstArticleRead;
         text.size() <= kLongestArticle && appendFrom(file.get(), length, text) > 0; length *= 2) {
        if (!text.starts_with(kArticleStart)) return false;
        // The search skips the entry's own marker and covers the whole text again, so a marker
        // split between two reads is still found.
        if (const std::size_t next = text.find(kArticleStart, kArticleStart.size());
            next != text.npos) {
            text.resize(next);
            return true;
        }
    }
    return !text.empty() && !cferror(file.get());
}

bool mergeCompressedBinaryFiles(std::string_view target, const std::vector<std::string>& sources) {
    CFilePtr merged = sources.empty() ? nullptr : cfopen(target, "wb");
    if (!merged) return false;

    const bool complete = std::ranges::all_of(
        sources, [&](const std::string& source) { return appendFile(source, merged.get()); });
    // Closing is part of the answer: even with every source copied, the merge fails when cfclose
    // does.
    return cfclose(std::move(merged)) == 0 && complete;
}

int getCompressedFileSize(std::string_view fileName) {
    const CFilePtr file = cfopen(fileName, "rb");
    return file ? cflength(file.get()) : -1;
}
