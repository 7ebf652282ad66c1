#pragma once

#include <array>
#include <bitset>
#include <optional>
#include <string_view>
#include <vector>

/// Regular expressions over bytes: `|`, `()`, `*`, `+`, `?`, `.`, `^`, `$`, `[]` and `\`. Inside
/// brackets a backslash is an ordinary member. The leftmost match wins, and there the first one in
/// the order of the alternatives, with greedy repetition. Use it through `HgRegexp`.
namespace hg {

/// The whole match, number 0, and nine groups.
constexpr int kGroupCount = 10;

/// Offsets of a group's text; -1 when the group took no part.
struct Group {
    int start = -1;
    int end = -1;
};
using Groups = std::array<Group, kGroupCount>;

struct Instruction {
    enum class Code {
        Byte,        ///< Consumes the byte `operand`.
        Set,         ///< Consumes a member of set number `operand`.
        AtStart,     ///< `^`
        AtEnd,       ///< `$`
        Open,        ///< Group number `operand` starts here.
        Close,       ///< Group number `operand` ends here.
        Jump,        ///< Goes on `operand` instructions from here.
        PreferNext,  ///< Tries the next instruction, and then the jump.
        PreferJump,  ///< Tries the jump, and then the next instruction.
    };

    Code code;
    int operand = 0;
};

using ByteSet = std::bitset<256>;

/// A compiled pattern. It has matched when it runs off the end of its program.
struct hgregexp {
    std::vector<Instruction> program;
    std::vector<ByteSet> sets;
};

/// A malformed pattern is a programming error and goes to `regerror`.
hgregexp regcomp(const char* pattern);

/// The groups of the first match. A NUL ends the subject. Time and memory are at worst proportional
/// to the length of the subject times that of the pattern.
std::optional<Groups> regexec(const hgregexp& compiled, std::string_view subject);

/// Writes the message to standard error and ends the process with status 1.
[[noreturn]] void regerror(const char* message);

}  // namespace hg
