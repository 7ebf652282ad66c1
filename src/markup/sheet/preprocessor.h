#pragma once

#include <cstddef>
#include <iosfwd>
#include <string>
#include <string_view>

class StringTranslationTableList;
class VariableList;

/// Expands the references in a text of a style sheet (docs/formats/style-sheet.md): "$name",
/// "^name" and "?name" to variables, and "@table key" to translations.
class PreProcessor {
public:
    enum class Substitution { Variables, Translations, Both };

    /// What `processLine` answers for an empty text, and at the end of a stream.
    static constexpr int kNoInput = -1;

    /// A text that refers to itself is left as it is after so many passes, or at this length.
    static constexpr int kMaxPasses = 32;
    static constexpr std::size_t kMaxLength = 1 << 16;

    /// Neither is owned. Without variables, or without tables, those references are not expanded.
    PreProcessor(const VariableList* variables, const StringTranslationTableList* tables)
        : variables_(variables), tables_(tables) {}

    /// Expands until nothing changes, and returns the output's length. `cleanUp` then removes what
    /// could not be resolved.
    int processLine(std::string_view input, std::string& output,
                    Substitution substitution = Substitution::Both, bool cleanUp = false) const;

    /// The same for the next line of a stream, and for all its lines.
    int processLine(std::istream& input, std::string& output,
                    Substitution substitution = Substitution::Both, bool cleanUp = false) const;
    void processStream(std::istream& input, std::ostream& output,
                       Substitution substitution = Substitution::Both, bool cleanUp = false) const;

    /// One pass over the "$" references, then over the "^" behind the last of them, then over the
    /// "?" behind those. True when the last value that went in is to be expanded in its turn.
    /// `endsRaw` tells whether the last reference was a "^"; without any it stays unchanged.
    bool processVariables(std::string& text, bool& endsRaw) const;

    /// One pass. True when anything was translated.
    bool processTranslations(std::string& text) const;

    /// Drops "$" and "^" references, and replaces each "@" reference by its key.
    static void removeUnknownPPCmds(std::string& text);

private:
    const VariableList* variables_;
    const StringTranslationTableList* tables_;
};
