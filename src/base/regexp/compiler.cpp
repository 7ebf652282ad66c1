/*
 * Compiles a pattern by recursive descent, without a syntax tree: group, branch, piece and atom
 * each consume their part of `rest_` and return its code as a Fragment, which the caller wraps or
 * appends. Jumps count from their own instruction, so code put before or behind a fragment leaves
 * its inner jumps right. Byte sets are kept aside in `sets_`, and instructions name them by index.
 * Errors go to regerror, which ends the process, so the code behind a failed check relies on not
 * being reached.
 */
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "base/regexp/regexp.h"

namespace hg {
namespace {

using enum Instruction::Code;

constexpr int kProgramLimit = 32767;

/// The code of a part of the pattern. Its jumps are relative, so it can stand anywhere.
struct Fragment {
    std::vector<Instruction> code;
    bool canBeEmpty = true;

    int size() const { return static_cast<int>(code.size()); }
    void prepend(Instruction instruction) { code.insert(code.begin(), instruction); }
    void append(const Fragment& other) {
        code.insert(code.end(), other.code.begin(), other.code.end());
        if (size() >= kProgramLimit) regerror("hgregexp too big");
    }
};

Fragment either(Fragment first, const Fragment& second) {
    // "a|b" becomes PreferNext +3, Byte a, Jump +2, Byte b: the first leads from 0 to b at 3, the
    // Jump from 2 to the end at 4. The Jump is added first because the PreferNext has to skip it
    // too.
    first.code.push_back({Jump, second.size() + 1});
    first.prepend({PreferNext, first.size() + 1});
    first.append(second);
    first.canBeEmpty = first.canBeEmpty || second.canBeEmpty;
    return first;
}

Fragment atMostOnce(Fragment operand) {
    operand.prepend({PreferNext, operand.size() + 1});
    operand.canBeEmpty = true;
    return operand;
}

Fragment atLeastOnce(Fragment operand) {
    // A loop over an operand that matches nothing could go round without moving forward. So
    // "(a*)*" is refused, while "(a*)?" has no second loop and passes.
    if (operand.canBeEmpty) regerror("*+ operand could be empty");
    operand.code.push_back({PreferJump, -operand.size()});
    return operand;
}

class Compiler {
public:
    explicit Compiler(std::string_view pattern) : rest_(pattern) {}

    hgregexp compile() {
        Fragment whole = group();
        // group stops only at the end or at a ")", so anything left begins with a ")" that was
        // never opened.
        if (!rest_.empty()) regerror("unmatched ()");
        return {std::move(whole.code), std::move(sets_)};
    }

private:
    bool nextIsOneOf(std::string_view bytes) const {
        return !rest_.empty() && bytes.find(rest_.front()) != bytes.npos;
    }

    // Unsigned, so that bytes from 0x80 on become 128 to 255 as an int; a negative number could
    // not be a member of a set.
    unsigned char take() {
        const char byte = rest_.front();
        rest_.remove_prefix(1);
        return byte;
    }

    bool accept(char byte) {
        if (!rest_.starts_with(byte)) return false;
        take();
        return true;
    }

    Fragment group() {
        if (groups_ == kGroupCount) regerror("too many ()");
        // The number is taken before the content is parsed, so groups count by their opening
        // bracket, and 0 is the whole pattern. In "(a(b))(c)", b is in group 2 and c in group 3.
        const int number = groups_++;
        Fragment result = branch();
        while (accept('|')) {
            result = either(std::move(result), branch());
        }
        result.prepend({Open, number});
        result.code.push_back({Close, number});
        return result;
    }

    Fragment branch() {
        Fragment result;
        while (!rest_.empty() && !nextIsOneOf("|)")) {
            const Fragment next = piece();
            result.append(next);
            result.canBeEmpty = result.canBeEmpty && next.canBeEmpty;
        }
        return result;
    }

    Fragment piece() {
        Fragment result = atom();
        if (!nextIsOneOf("*+?")) return result;

        const unsigned char repetition = take();
        // "*" takes both steps: "a*" becomes PreferNext +3, Byte a, PreferJump -1.
        if (repetition != '?') result = atLeastOnce(std::move(result));
        if (repetition != '+') result = atMostOnce(std::move(result));
        if (nextIsOneOf("*+?")) regerror("nested *?+");
        return result;
    }

    Fragment atom() {
        if (nextIsOneOf("*+?")) regerror("?+* follows nothing");
        if (accept('^')) return {{{AtStart}}, true};
        if (accept('$')) return {{{AtEnd}}, true};
        if (accept('.')) return oneOf(ByteSet().set());
        if (accept('[')) return oneOf(bracketSet());
        if (accept('(')) {
            Fragment inner = group();
            if (!accept(')')) regerror("unmatched ()");
            return inner;
        }
        // The byte behind a backslash stands for itself, so a backslash and "n" match the letter
        // n.
        if (accept('\\') && rest_.empty()) regerror("trailing \\");
        return {{{Byte, take()}}, false};
    }

    Fragment oneOf(const ByteSet& set) {
        sets_.push_back(set);
        return {{{Set, static_cast<int>(sets_.size()) - 1}}, false};
    }

    ByteSet bracketSet() {
        const bool negated = accept('^');
        ByteSet set;
        // The first member may be anything, also ']'.
        for (int previous = -1; previous == -1 || !accept(']');) {
            if (rest_.empty()) regerror("unmatched []");
            int last = take();
            int first = last;
            // A "-" makes a range only between two members; in "[-a]" and "[a-]" it is a member
            // itself. In "[a-c]" the a is already in the set when the range goes back to it.
            if (last == '-' && previous != -1 && !rest_.empty() && !nextIsOneOf("]")) {
                first = previous;
                last = take();
            }
            if (first > last) regerror("invalid [] range");
            for (int member = first; member <= last; ++member) {
                set.set(member);
            }
            previous = last;
        }
        return negated ? ~set : set;
    }

    std::string_view rest_;
    std::vector<ByteSet> sets_;
    int groups_ = 0;
};

}  // namespace

hgregexp regcomp(const char* pattern) {
    if (!pattern) regerror("NULL argument");
    return Compiler(pattern).compile();
}

void regerror(const char* message) {
    std::fprintf(stderr, "regexp(3): %s", message);
    std::exit(EXIT_FAILURE);
}

}  // namespace hg
