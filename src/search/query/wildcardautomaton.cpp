#include "search/query/wildcardautomaton.h"

#include <compare>
#include <map>
#include <string>

#include "search/query/specialwildcards.h"

namespace {

/// How many bytes may stand before the next literal, or before the end of the word, as
/// `SpecialWildcards::matchingString` counts them.
struct Gap {
    Gap followedBy(char wildcard) const {
        if (wildcard == '?') return {.bytes = bytes + 1};
        return {.open = wildcard == '*' || wildcard == '.'};
    }

    bool open = false;
    std::size_t bytes = 0;
};

/// How far a match has come: in search of the literal of a part, or past the last literal.
struct Place {
    /// One past the last part in the tail.
    std::size_t part = 0;
    bool open = false;
    /// While closed: the bytes before the literal, or in the tail the bytes still to come.
    std::size_t gap = 0;
    /// The longest beginning of the literal that the bytes read last spell.
    std::size_t matched = 0;
    /// The bytes read since the closed gap began.
    std::size_t read = 0;

    auto operator<=>(const Place&) const = default;
};

struct Part {
    std::string literal;
    char wildcard;
    /// For each beginning of the literal, the longest shorter one that it ends with.
    std::vector<std::size_t> border;
};

}  // namespace

class WildcardAutomaton::Builder {
public:
    explicit Builder(const SpecialWildcards& pattern) {
        for (unsigned index = 0; index < pattern.count(); ++index) {
            Part part{pattern.getNormalizedPart(index), pattern.getWildcardPart(index), {}};
            part.border.assign(part.literal.size() + 1, 0);
            for (std::size_t length = 2; length <= part.literal.size(); ++length) {
                std::size_t border = part.border[length - 1];
                while (border > 0 && part.literal[border] != part.literal[length - 1])
                    border = part.border[border];
                if (part.literal[border] == part.literal[length - 1]) ++border;
                part.border[length] = border;
            }
            parts_.push_back(std::move(part));
        }
    }

    std::optional<WildcardAutomaton> build() {
        WildcardAutomaton automaton;
        const std::vector<unsigned char> representatives = divideBytes(automaton);
        std::vector<Place> places{Place{}, enter(0, Gap{})};
        std::map<Place, State> numbers{{places[kStart], kStart}};
        // Once no match, never one.
        automaton.table_.assign(representatives.size(), kNoMatch);
        for (std::size_t state = kStart; state < places.size(); ++state) {
            for (const unsigned char byte : representatives) {
                const std::optional<Place> next = step(places[state], byte);
                State number = kNoMatch;
                if (next) {
                    const auto [known, isNew] =
                        numbers.try_emplace(*next, static_cast<State>(places.size()));
                    if (isNew) places.push_back(*next);
                    number = known->second;
                }
                automaton.table_.push_back(number);
            }
            if (places.size() > kMostStates) return std::nullopt;
        }
        automaton.states_.assign(places.size(), StateInfo{});
        for (std::size_t state = kStart; state < places.size(); ++state)
            automaton.states_[state] = {accepts(places[state]), needs(places[state])};
        return automaton;
    }

private:
    /// Bytes that no literal holds make one class, each other byte one of its own. Gives a byte of
    /// each class.
    std::vector<unsigned char> divideBytes(WildcardAutomaton& automaton) const {
        std::array<bool, 256> isInLiteral{};
        for (const Part& part : parts_) {
            for (const char character : part.literal)
                isInLiteral[static_cast<unsigned char>(character)] = true;
        }
        std::vector<unsigned char> representatives;
        for (unsigned byte = 0; byte < isInLiteral.size(); ++byte) {
            if (isInLiteral[byte]) continue;
            representatives.push_back(static_cast<unsigned char>(byte));
            break;
        }
        for (unsigned byte = 0; byte < isInLiteral.size(); ++byte) {
            if (!isInLiteral[byte]) continue;
            automaton.classes_[byte] = static_cast<std::uint8_t>(representatives.size());
            representatives.push_back(static_cast<unsigned char>(byte));
        }
        automaton.classCount_ = representatives.size();
        return representatives;
    }

    /// Parts without a literal only widen the gap.
    Place enter(std::size_t part, Gap gap) const {
        while (part < parts_.size() && parts_[part].literal.empty())
            gap = gap.followedBy(parts_[part++].wildcard);
        return {.part = part, .open = gap.open, .gap = gap.open ? 0 : gap.bytes};
    }

    std::optional<Place> step(const Place& place, unsigned char byte) const {
        if (place.part == parts_.size()) {
            if (place.open) return place;
            if (place.gap == 0) return std::nullopt;
            return Place{.part = place.part, .gap = place.gap - 1};
        }

        const Part& part = parts_[place.part];
        const auto character = static_cast<char>(byte);
        std::size_t matched = place.matched;
        while (matched > 0 && part.literal[matched] != character)
            matched = part.border[matched];
        if (part.literal[matched] == character) ++matched;
        const std::size_t read = place.read + 1;
        if (matched == part.literal.size()) {
            // The literal is taken where it first occurs, here.
            if (!place.open && read - matched != place.gap) return std::nullopt;
            return enter(place.part + 1, Gap{}.followedBy(part.wildcard));
        }
        if (place.open) return Place{.part = place.part, .open = true, .matched = matched};
        // Behind a closed gap the literal begins at one place, and what was read begins it later.
        if (read - matched > place.gap) return std::nullopt;
        return Place{.part = place.part, .gap = place.gap, .matched = matched, .read = read};
    }

    bool accepts(const Place& place) const {
        return place.part == parts_.size() && (place.open || place.gap == 0);
    }

    std::uint32_t needs(const Place& place) const {
        std::uint32_t bits = 0;
        for (std::size_t part = place.part; part < parts_.size(); ++part) {
            const std::string& literal = parts_[part].literal;
            for (std::size_t i = part == place.part ? place.matched : 0; i < literal.size(); ++i)
                bits |= characterBit(literal[i]);
        }
        return bits;
    }

    std::vector<Part> parts_;
};

std::optional<WildcardAutomaton> WildcardAutomaton::of(const SpecialWildcards& pattern) {
    return Builder(pattern).build();
}
