// Reduces entry markup to what an excerpt can show.

#include <algorithm>

#include "base/encoding/bookcode.h"
#include "search/fulltext/staticfulltext.h"
#include "search/text/wordextractor.h"

namespace {

constexpr std::string_view kDigits = "0123456789";

/// The table commands, less their "\t", that take numbers.
constexpr std::string_view kNumberedTableCommands[] = {
    "cl", "cm", "cr", "fl", "lt", "lm", "lb", "fu", "cn", "cs", "ln", "ls", "lh", "lf", "cg"};

// Reads the text from the front: each step takes at least one byte off `rest_` and copies it,
// drops it or puts a blank in its place, so `reduce` comes to an end. The text must outlive the
// reducer, which holds only a view of it.
class MarkupReducer {
public:
    explicit MarkupReducer(std::string_view text) : rest_(text) {}

    std::string reduce() {
        while (!rest_.empty())
            step();
        return result_;
    }

private:
    void step() {
        // Comes first, so that the second byte of a character is never taken for markup.
        if (bookcode::isLead(rest_.front())) return copy(2);
        if (rest_.starts_with('@')) return shortTag();
        if (rest_.starts_with('\\')) return command();
        if (drop(" ") || drop("\n")) return blank();
        if (WordExtractor::isLinkInfo(rest_)) return dropThrough('}');
        copy(1);
    }

    void shortTag() {
        // These tags vanish and the text behind them stays, while "@C" takes the rest of its line
        // along. Other tags, such as "@0", are kept.
        if (drop("@1") || drop("@4") || drop("@8") || drop("@9")) return;
        if (!drop("@C")) return copy(2);
        dropThrough('\n');
        blank();
    }

    void command() {
        if (rest_.starts_with("\\s") || rest_.starts_with("\\u")) return copy(2);
        if (drop("\\\\")) return blank();
        if (drop("\\t")) return tableCommand();
        // Must come before the test for "\e", which would take just three bytes and leave the
        // "{12}" of "\eb{12}" in the text.
        if (drop("\\eb") || drop("\\eB")) return dropNumberInBraces();
        const bool takesAByte = rest_.starts_with("\\S") || rest_.starts_with("\\e");
        take(takesAByte ? 3 : 2);
    }

    void tableCommand() {
        if (drop("ab{")) return;
        const std::string_view name = take(2);
        if (name == "ex") {
            // "\tex3,4" goes as a whole: a number, one separator, a number.
            dropAll(kDigits);
            take(1);
            dropAll(kDigits);
        } else if (std::ranges::count(kNumberedTableCommands, name) > 0) {
            dropAll("0123456789-\n");
        }
    }

    void dropNumberInBraces() {
        drop("{");
        dropAll(kDigits);
        drop("}");
    }

    std::string_view take(std::size_t count) {
        // `substr` stops at the end of the text, so a count that is too large, or `npos` from a
        // search without result, takes all that is left.
        const std::string_view taken = rest_.substr(0, count);
        rest_.remove_prefix(taken.size());
        return taken;
    }

    /// False when the text does not go on with `prefix`.
    bool drop(std::string_view prefix) {
        return rest_.starts_with(prefix) && !take(prefix.size()).empty();
    }

    void dropAll(std::string_view characters) { take(rest_.find_first_not_of(characters)); }

    void dropThrough(char last) {
        take(rest_.find(last));
        take(1);
    }

    void copy(std::size_t count) { result_ += take(count); }

    void blank() {
        // Runs of blanks and line ends shrink to one blank.
        if (!result_.ends_with(' ')) result_ += ' ';
    }

    std::string_view rest_;
    std::string result_;
};

}  // namespace

std::string staticFullText::cleanUTFData(TextRef text) {
    return MarkupReducer(text.untilNul()).reduce();
}
