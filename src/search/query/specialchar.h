#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

/// Names for characters that cannot be typed; a query writes them as "<name>". This edition comes
/// without a table of names, so every lookup fails.
class SpecialChar {
public:
    /// Loads the table. False when there is none.
    static bool init() { return false; }
    /// Forgets the table.
    static bool exit();

    /// The UCS value of the character, with its two bytes in the books' encoding. 0, leaving the
    /// bytes alone, for an unknown name. ASCII case and the byte 0xA0 are ignored.
    static long nameToUTF(std::string_view name, unsigned char& lead, unsigned char& trail);

    /// Every character is called "dummy". Not terminated when the buffer has no room for that.
    static bool utfToName(long ucs, std::span<char> buffer);

    /// Null when there is no such name.
    static const char* firstNameAlphabetically();
    static const char* getName(int index);

    /// -1 while no table is loaded.
    static int count();

private:
    struct SpecialCharEntry {
        long ucs = 0;
        std::string name;
    };

    static inline constinit std::vector<SpecialCharEntry> specialCharTable_;
};

/// Null behind the last name.
const char* nextNameAlphabetically(std::string_view name);
