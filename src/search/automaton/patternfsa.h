#pragma once

#include "search/automaton/fsa.h"

/// The groups of letters that have other spellings of the same sound, in Latin-1 capitals.
class pattern_fsa : public fsa {
public:
    /// The automaton is empty until this was called.
    void buildIfNecessary();

    /// The other spellings of a pattern that the automaton accepts. '|' separates them, and "[DT]"
    /// stands for either letter.
    std::string_view alternativesOf(std::string_view pattern) const;

private:
    int read_string(std::string& word) override;

    std::size_t nextRow_ = 0;
};
