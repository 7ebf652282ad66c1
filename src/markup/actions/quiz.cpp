/*
 * Judges a word right after it is closed and swaps it for a picture, drops it or leaves it.
 * `reviewLastWord` asks `mustHide`, which reduces the word to search form, stem and sound and
 * compares these with the forms gathered from title words. Those forms and the bracket flag last
 * from call to call, so words must come in document order, the title ahead of whatever is to be
 * matched against it.
 */
#include "markup/actions/quiz.h"

#include <algorithm>
#include <array>
#include <span>

#include "base/encoding/ucsutf.h"
#include "base/util/ascii.h"
#include "layout/atoms/containeratom.h"
#include "layout/atoms/wordatom.h"
#include "markup/actions/anchorevents.h"
#include "search/language/phonem.h"
#include "search/language/suffix.h"

namespace {

constexpr int kMaxWordLength = 99;

/// They would tell the gender of the hidden word.
constexpr std::string_view kArticles[] = {"der", "die",  "das",   "dem",   "des",
                                          "den", "eine", "einer", "einen", "einem"};
constexpr std::string_view kGenderArticles[] = {"der", "die", "das"};

bool isOneOf(std::string_view word, std::span<const std::string_view> words) {
    return std::find(words.begin(), words.end(), word) != words.end();
}

std::string_view cutAt(std::string_view text, std::string_view stops) {
    return text.substr(0, text.find_first_of(stops));
}

/// "(1)" numbers a meaning, and is no bracket.
bool opensBracket(std::string_view word) {
    // Only a digit right behind the first round bracket exempts it: "(1)" passes, while "(a" and a
    // lone "(" count as brackets.
    const std::size_t round = word.find('(');
    if (round != word.npos && (round + 1 == word.size() || !ascii::isDigit(word[round + 1])))
        return true;
    return word.find('[') != word.npos;
}

bool closesBracket(std::string_view word) {
    return word.find_first_of(")]") != word.npos;
}

/// The child `distance` places before the last one, if it is of that type.
const AtomBase* childFromEnd(const ContainerAtom& container, std::size_t distance, AtomType type) {
    const ContainerAtom::Children& children = container.children();
    // Checked first, since the unsigned subtraction below would wrap around.
    if (distance >= children.size()) return nullptr;
    const AtomBase* child = children[children.size() - 1 - distance].get();
    return child->getAtomType() == type ? child : nullptr;
}

const WordAtom* lastWord(const ContainerAtom& container) {
    return static_cast<const WordAtom*>(childFromEnd(container, 0, kWordAtom));
}

void dropLastWordIfArticle(ContainerAtom& container) {
    const WordAtom* word = lastWord(container);
    // Case and anything from the first space on are ignored: "Der " counts as "der".
    if (word && isOneOf(ascii::lowered(cutAt(word->text(), " ")), kArticles))
        container.removeLastChild();
}

}  // namespace

class Quiz::Analyzer {
public:
    Analyzer() { suffixes_.SetLanguage(eGerman); }

    /// The search form of a word, its stem and its sound.
    std::array<std::string, 3> formsOf(std::string_view word) {
        // One byte more than `copy` may fill, and zeroed, because `copy` writes no NUL. Longer
        // words are judged by their first 99 bytes.
        char form[kMaxWordLength + 1] = {};
        const int length = static_cast<int>(word.copy(form, kMaxWordLength));
        if (!C_UCS_UTF::NormWord(reinterpret_cast<unsigned char*>(form), kMaxWordLength, length,
                                 kNormIndexKey, kCharLatin1)) {
            return {form};
        }

        std::string stem = form;
        suffixes_.Remove(stem);
        std::string sound = form;
        phonetics_.SetLanguage(eGerman);
        phonetics_.Norm2Phonem(sound);
        return {form, stem, sound};
    }

private:
    C_Suffix suffixes_;
    C_Phonem phonetics_;
};

Quiz::Quiz() : analyzer_(std::make_unique<Analyzer>()) {}

Quiz::~Quiz() = default;

bool findStartPart(const std::vector<std::string>& forms, std::string_view text) {
    return std::any_of(forms.begin(), forms.end(), [text](const std::string& form) {
        // With the form "haus", "hau" matches as its beginning and "hauses" by containing it;
        // "aus" does neither.
        return form.starts_with(text) || text.find(form) != text.npos;
    });
}

bool Quiz::mustHide(std::string_view word, WordRole role) {
    const std::array<std::string, 3> forms = analyzer_->formsOf(word);
    if (role.hidden && role.title && !forms.front().empty()) {
        for (auto form = forms.begin(); form != forms.end(); ++form) {
            // Keeps a form only if no earlier one of the three equals it.
            if (std::find(forms.begin(), form, *form) == form) titleForms_.push_back(*form);
        }
    }

    // In "(ein altes Haus)" the first word sets the flag and the last clears it, yet both are
    // hidden, because `bracketed` is taken before the update.
    const bool bracketed = inBrackets_ || opensBracket(word);
    inBrackets_ = bracketed && !closesBracket(word);
    return role.hidden || bracketed ||
           std::any_of(forms.begin(), forms.end(), [this](const std::string& form) {
               return findStartPart(titleForms_, form);
           });
}

void Quiz::reviewLastWord(ContainerAtom& container, WordRole role, API& api, StyleSheet& sheet) {
    const WordAtom* word = lastWord(container);
    if (!word) return;

    const bool followsPicture = childFromEnd(container, 1, kPictureAtom) != nullptr;
    if (!mustHide(word->text(), role)) {
        const bool leads = followsPicture || container.children().size() == 1;
        // Case counts here: at the front or behind a picture "der," is dropped, but "Der" stays.
        if (leads && isOneOf(cutAt(word->text(), " ,"), kGenderArticles))
            container.removeLastChild();
        return;
    }

    // Takes the offsets from the word before it is removed.
    CreatePictureEvent mask(word->getStartOffset(), word->getEndOffset(),
                            role.title ? "QuizTitle.bmp" : "Quiz.bmp", "", "O");
    container.removeLastChild();
    // One picture stands for a run of hidden words.
    if (followsPicture) return;
    // The hidden word is gone by now, so an article before it is the last child.
    dropLastWordIfArticle(container);
    mask.execute(api, sheet);
}
