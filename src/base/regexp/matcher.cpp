/*
 * Runs a compiled program over a subject by backtracking. For each start, `find` puts an attempt
 * on the stack `untried_`, and `run` steps it until it fails or runs off the end of the program. A
 * fork saves its second choice on that stack, so the latest choice is resumed first and the
 * preferred alternatives win. The groups are set by `Open` and `Close` alone, so the program
 * itself must mark the whole match as group 0.
 */
#include "base/regexp/regexp.h"

namespace hg {
namespace {

/// Backtracks on a stack of its own, since subjects come from books and may be long.
class Matcher {
public:
    // One bit for each pair of instruction and position; the extra position is the end of the
    // subject.
    Matcher(const hgregexp& compiled, std::string_view subject)
        : compiled_(compiled),
          subject_(subject),
          tried_(compiled.program.size() * (subject.size() + 1)) {}

    std::optional<Groups> find() {
        // The end itself is a start too, so that an empty match can be found there.
        for (int start = 0; start <= length(); ++start) {
            untried_.push_back({0, start, {}});
            while (!untried_.empty()) {
                Attempt attempt = untried_.back();
                untried_.pop_back();
                if (run(attempt)) return attempt.groups;
            }
        }
        return std::nullopt;
    }

private:
    struct Attempt {
        int next;  ///< In the program.
        int position;
        Groups groups;
    };

    int length() const { return static_cast<int>(subject_.size()); }

    bool run(Attempt& attempt) {
        while (attempt.next < static_cast<int>(compiled_.program.size())) {
            if (!isFirstVisit(attempt) || !step(attempt)) return false;
        }
        return true;
    }

    /// What failed once from an instruction and a position would fail again.
    bool isFirstVisit(const Attempt& attempt) {
        // With 5 instructions, position 2 and instruction 3 use bit 13. The bits outlive a start,
        // because groups never decide whether an attempt succeeds. They also stop a loop that
        // consumes nothing. `auto` is a proxy here, so the assignment below writes into the
        // vector.
        auto tried = tried_[attempt.position * compiled_.program.size() + attempt.next];
        if (tried) return false;
        tried = true;
        return true;
    }

    /// The next byte, or -1 at the end.
    int consume(Attempt& attempt) const {
        if (attempt.position == length()) return -1;
        // Unsigned, so that byte 0xE9 is 233 and can index a set, and only the end gives -1.
        return static_cast<unsigned char>(subject_[attempt.position++]);
    }

    void fork(Attempt& attempt, int preferred, int other) {
        // The groups are copied, so what the preferred branch records is not seen by the other.
        untried_.push_back({other, attempt.position, attempt.groups});
        attempt.next = preferred;
    }

    bool step(Attempt& attempt) {
        using enum Instruction::Code;
        // Jumps count from `here`, not from the advanced `next`: operand -3 at instruction 5 leads
        // to 2.
        const int here = attempt.next++;
        const auto [code, operand] = compiled_.program[here];
        switch (code) {
            case Byte: return consume(attempt) == operand;
            case Set: {
                const int byte = consume(attempt);
                return byte != -1 && compiled_.sets[operand][byte];
            }
            case AtStart: return attempt.position == 0;
            case AtEnd: return attempt.position == length();
            case Open: attempt.groups[operand].start = attempt.position; break;
            case Close: attempt.groups[operand].end = attempt.position; break;
            case Jump: attempt.next = here + operand; break;
            case PreferNext: fork(attempt, here + 1, here + operand); break;
            case PreferJump: fork(attempt, here + operand, here + 1); break;
        }
        return true;
    }

    const hgregexp& compiled_;
    std::string_view subject_;
    std::vector<bool> tried_;
    std::vector<Attempt> untried_;
};

}  // namespace

std::optional<Groups> regexec(const hgregexp& compiled, std::string_view subject) {
    return Matcher(compiled, subject.substr(0, subject.find('\0'))).find();
}

}  // namespace hg
