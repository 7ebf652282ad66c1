/*
 * Finds characters by name in one static table, which is scanned from the front and reports a
 * count of -1 while empty. The alphabetical walk is built on `getName` alone.
 */
#include "search/query/specialchar.h"

#include <cstring>

#include "base/encoding/bookcode.h"
#include "base/encoding/ucsutf.h"
#include "base/util/ascii.h"

namespace {

constexpr std::size_t kMaxNameLength = 99;

}  // namespace

bool SpecialChar::exit() {
    specialCharTable_.clear();
    return true;
}

long SpecialChar::nameToUTF(std::string_view name, unsigned char& lead, unsigned char& trail) {
    std::string latin1(name);
    std::erase(latin1, static_cast<char>(bookcode::kLatin1Lead));
    // Measured after the lead bytes are gone, so these do not count towards the limit.
    if (latin1.size() > kMaxNameLength) return 0;
    // When loading fails, the loop below finds nothing and the answer is 0.
    if (count() < 0) init();

    for (const SpecialCharEntry& entry : specialCharTable_) {
        if (!ascii::equalsIgnoringCase(entry.name, latin1)) continue;
        const int code = C_UCS_UTF::UCS2UTF(entry.ucs);
        lead = static_cast<unsigned char>(code >> 8);
        trail = static_cast<unsigned char>(code);
        return entry.ucs;
    }
    return 0;
}

bool SpecialChar::utfToName(long, std::span<char> buffer) {
    if (!buffer.empty()) std::strncpy(buffer.data(), "dummy", buffer.size());
    return true;
}

const char* SpecialChar::firstNameAlphabetically() {
    return nextNameAlphabetically({});
}

const char* SpecialChar::getName(int index) {
    return index >= 0 && index < count() ? specialCharTable_[index].name.c_str() : nullptr;
}

int SpecialChar::count() {
    return specialCharTable_.empty() ? -1 : static_cast<int>(specialCharTable_.size());
}

const char* nextNameAlphabetically(std::string_view name) {
    const char* next = nullptr;
    for (int index = 0; const char* candidate = SpecialChar::getName(index); ++index) {
        // Each call scans the whole table for the smallest name above the given one, so the table
        // needs no order. Names that differ only in case come out once.
        if (ascii::compareIgnoringCase(candidate, name) <= 0) continue;
        if (!next || ascii::compareIgnoringCase(candidate, next) < 0) next = candidate;
    }
    return next;
}
