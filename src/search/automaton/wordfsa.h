#pragma once

#include "search/automaton/fsa.h"

class pattern_fsa;

/// Accepts the spellings of one word that sound alike. It is not deterministic and has cycles, so
/// it serves only as the second automaton of `intersect`.
class word_fsa : public fsa {
public:
    /// The word is in Latin-1 capitals. Each letter may be doubled or single, and each of the
    /// patterns in it may be spelled in its other ways.
    void make_patterns(std::string_view word, pattern_fsa& patterns);

private:
    /// A stretch of the word, between two of its states.
    struct Stretch {
        State from;
        State to;
        bool endsWord;
    };

    void layOut(std::string_view letters);
    void intersect2(State origin, State state, const pattern_fsa& patterns, State patternState,
                    const std::string& text);
    void expand(Stretch stretch, std::string_view alternatives);
    void insert(Stretch stretch, std::string_view spelling);
    bool link(Stretch stretch, std::string_view characters);

    State nextFree_ = 0;
};
