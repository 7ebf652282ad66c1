#include "base/encoding/wordfolder.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <mutex>

#include "base/encoding/bookcode.h"
#include "base/util/ascii.h"

namespace {

constexpr std::size_t kShortWord = 64;

constexpr int kFlagsOfChain = 0x7F;
constexpr std::size_t kChains = (kFlagsOfChain + 1) * 2;

class FormWriter {
public:
    /// Behind what was written before.
    explicit FormWriter(std::span<char> area, std::size_t written = 0)
        : area_(area), size_(written) {}

    /// A zero byte stands for nothing; what does not fit is dropped.
    void put(int byte) {
        if (byte != 0 && size_ < area_.size()) area_[size_++] = static_cast<char>(byte);
    }

    std::size_t size() const { return size_; }

private:
    std::span<char> area_;
    std::size_t size_;
};

bool isStop(const WordFolder& folder, long character, std::string_view rest) {
    if (folder.stops.empty() || character < 0 || character >= 0xFF) return false;
    if (character == ',' && !rest.empty() && ascii::isAlpha(rest.front())) return false;
    return folder.stops.find(static_cast<char>(character)) != folder.stops.npos;
}

int foldBetweenWords(int flags, long character) {
    if ((flags & kNormKeepBlanks) && (character == ' ' || character == '-')) return ' ';
    return (flags & kNormKeepOtherAscii) && character < 0x80 ? static_cast<int>(character) : 0;
}

bool endsFirstWord(int flags, int characterClass) {
    return (flags & kNormFirstWordOnly) && (characterClass & kDividerBit);
}

/// 0 at the end of the word, and for a character that is cut short.
long takeCode(const WordFolder& folder, std::string_view& word) {
    if (word.empty()) return 0;
    const std::size_t length = folder.type == kCharBook
                                   ? bookcode::characterLength(word.front(), folder.undefinedLength)
                                   : fixedWidth(folder.type);
    if (length > word.size()) return 0;
    const long code = bookcode::joinBytes(word.substr(0, length));
    word.remove_prefix(length);
    return code;
}

/// Folds the next character by the rules. False when the word ends there.
bool foldNext(const WordFolder& folder, std::string_view& word, FormWriter& form) {
    const long code = takeCode(folder, word);
    if (code == 0) return false;
    const long character = folder.type == kCharBook ? C_UCS_UTF::UTF2UCS(code) : code;
    if (isStop(folder, character, word)) return false;

    const int characterClass = C_UCS_UTF::GetCharAttr(character);
    if (characterClass & kWordCharacterBit) {
        unsigned char second = 0;
        form.put(C_UCS_UTF::GetNormChar(character, folder.flags, second, folder.cp1251));
        form.put(second);
    } else if (endsFirstWord(folder.flags, characterClass) && form.size() > 0) {
        return false;
    } else {
        form.put(foldBetweenWords(folder.flags, character));
    }
    return true;
}

/// What one of the characters 0 to 0xFF does to the form.
struct ByteFolding {
    enum Effect : std::uint8_t {
        kAppend,
        kEnd,           ///< The byte 0, not the character behind the Latin-1 lead.
        kEndFirstWord,  ///< Once the form holds a byte; else as `kAppend`.
        kStop,
        kStopUnlessLetterFollows,  ///< The comma, when it is a stop.
    };

    Effect effect = kAppend;
    std::uint8_t size = 0;
    std::array<char, WordFolder::kGrowth> bytes{};

    void add(int byte) {
        if (byte != 0) bytes[size++] = static_cast<char>(byte);
    }

    /// False when the word ends here.
    bool goesOn(const char* rest, const char* end, bool hasWritten) const {
        switch (effect) {
            case kAppend: return true;
            case kEnd:
            case kStop: return false;
            case kStopUnlessLetterFollows: return rest != end && ascii::isAlpha(*rest);
            case kEndFirstWord: return !hasWritten;
        }
        return false;
    }
};

class FoldingTable {
public:
    FoldingTable(const WordFolder& folder, const FoldingTable* next)
        : flags_(folder.flags), cp1251_(folder.cp1251), stops_(folder.stops), next_(next) {
        for (int character = 0; character < std::ssize(foldings_); ++character)
            foldings_[character] = foldingOf(folder, character);
        foldings_[0] = {.effect = ByteFolding::kEnd};
    }

    /// Whether the character behind the Latin-1 lead folds as the byte does.
    static bool foldsAsByte(unsigned char character) { return character != 0; }

    bool serves(const WordFolder& folder) const {
        return folder.flags == flags_ && folder.cp1251 == cp1251_ && folder.stops == stops_;
    }

    const ByteFolding& operator[](unsigned char character) const { return foldings_[character]; }

    /// The table made before this one for the same flags and code page.
    const FoldingTable* next() const { return next_; }

private:
    static ByteFolding foldingOf(const WordFolder& folder, int character) {
        ByteFolding folding;
        if (isStop(folder, character, {})) {
            if (character != ',') return {.effect = ByteFolding::kStop};
            folding.effect = ByteFolding::kStopUnlessLetterFollows;
        }
        const int characterClass = C_UCS_UTF::GetCharAttr(character);
        if (characterClass & kWordCharacterBit) {
            unsigned char second = 0;
            folding.add(C_UCS_UTF::GetNormChar(character, folder.flags, second, folder.cp1251));
            folding.add(second);
            return folding;
        }
        if (endsFirstWord(folder.flags, characterClass))
            folding.effect = ByteFolding::kEndFirstWord;
        folding.add(foldBetweenWords(folder.flags, character));
        return folding;
    }

    int flags_;
    bool cp1251_;
    std::string stops_;
    const FoldingTable* next_;
    std::array<ByteFolding, 0x100> foldings_;
};

/// Tables are made on first use and kept for the life of the program. Null for the fixed-width
/// types of more than one byte.
const FoldingTable* tableFor(const WordFolder& folder) {
    if (fixedWidth(folder.type) != 1) return nullptr;
    thread_local const FoldingTable* last = nullptr;
    if (last && last->serves(folder)) return last;

    // A chain for each configuration but the stops, which nearly always are those of one book.
    static std::array<std::atomic<const FoldingTable*>, kChains> chains{};
    std::atomic<const FoldingTable*>& chain =
        chains[(folder.flags & kFlagsOfChain) << 1 | (folder.cp1251 ? 1 : 0)];
    const auto find = [&folder](const FoldingTable* table) {
        while (table && !table->serves(folder))
            table = table->next();
        return table;
    };
    if (const FoldingTable* table = find(chain.load(std::memory_order_acquire))) {
        return last = table;
    }

    static std::mutex adding;
    const std::lock_guard lock(adding);
    const FoldingTable* first = chain.load(std::memory_order_acquire);
    if (const FoldingTable* table = find(first)) return last = table;
    last = new FoldingTable(folder, first);
    chain.store(last, std::memory_order_release);
    return last;
}

}  // namespace

std::size_t WordFolder::foldInto(std::string_view word, std::span<char> area) const {
    const FoldingTable* table = tableFor(*this);
    if (!table) return foldEachCharacter(word, area);

    // Below it every byte is a character of its own.
    const unsigned firstLead = type == kCharBook ? bookcode::kLatin1Lead : 0x100;
    const char* next = word.data();
    const char* const end = next + word.size();
    char* const start = area.data();
    char* form = start;
    char* const formEnd = start + area.size();
    while (next != end) {
        const unsigned char first = *next;
        const ByteFolding* folding = nullptr;
        if (first < firstLead) {
            folding = &(*table)[first];
            ++next;
        } else if (first == bookcode::kLatin1Lead && end - next > 1 &&
                   FoldingTable::foldsAsByte(next[1])) {
            // The code of a Latin-1 character is its own byte behind the lead.
            folding = &(*table)[static_cast<unsigned char>(next[1])];
            next += 2;
        } else {
            std::string_view rest(next, end - next);
            FormWriter writer(area, form - start);
            const bool goesOn = foldNext(*this, rest, writer);
            next = rest.data();
            form = start + writer.size();
            if (!goesOn) break;
            continue;
        }

        if (folding->effect != ByteFolding::kAppend && !folding->goesOn(next, end, form != start)) {
            break;
        }
        if (formEnd - form >= std::ssize(folding->bytes)) {
            // Behind the form the area is scratch, and no byte of the table is zero.
            form[0] = folding->bytes[0];
            form[1] = folding->bytes[1];
            form += folding->size;
        } else {
            for (std::size_t i = 0; i < folding->size && form != formEnd; ++i)
                *form++ = folding->bytes[i];
        }
    }
    return form - start;
}

std::size_t WordFolder::foldEachCharacter(std::string_view word, std::span<char> area) const {
    FormWriter form(area);
    while (foldNext(*this, word, form)) {
    }
    return form.size();
}

std::string WordFolder::fold(std::string_view word) const {
    // Most forms are short enough to be held in the string itself.
    std::array<char, kShortWord * kGrowth> shortArea;
    if (word.size() <= kShortWord) return std::string(shortArea.data(), foldInto(word, shortArea));
    std::string form(kGrowth * word.size(), '\0');
    form.resize(foldInto(word, form));
    return form;
}
