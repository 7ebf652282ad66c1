#pragma once

#include <string>
#include <string_view>

#include "base/strings/textref.h"
#include "personal/editor/formatstates.h"

// Converts between rich text, which is HTML in Latin-1 with numeric entities beyond it, and the
// part of the entry markup that the editor knows (docs/formats/user-entry.md). All else is dropped;
// no input is refused. A function that takes its text by reference moves it behind what it has
// read.

// ---- Rich text to markup (richtexttomarkup.cpp)

std::string QtRichEditText_to_UTF(TextRef richText);

/// Leaves the state as the piece ends it.
std::string QtRichBlock2utf(std::string_view richText, UtfFormatState& state);

/// Converts up to and including the next tag of that name, or else all that is left.
std::string QtRichformatTag(std::string_view& richText, UtfFormatState& state,
                            std::string_view name);

/// The markup of an entity.
std::string convertEntity(std::string_view name);

// ---- Markup to rich text (markuptorichtext.cpp)

struct UtfTag {
    std::string_view name;  ///< With its backslash.
    std::string argument;
};

/// A whole document.
std::string UTFtoQtRichEditText(TextRef markup);
std::string UTFtoQtRichEditBlock(std::string_view markup, QtRichFormatState& state);

/// The markup must begin with a backslash.
UtfTag readUTFtag(std::string_view& markup);

/// One run of text or one escaped character, as plain Latin-1. The markup must not be empty.
std::string getAnsiText(std::string_view& markup);

// ---- The title and the body of a stored entry (entryparts.cpp)

std::string composeUserEntry(std::string_view titleMarkup, std::string_view bodyMarkup);
std::string retitledUserEntry(std::string_view titleMarkup, TextRef entry);

/// All behind the title's line, and that line.
std::string UTFBody(TextRef markup);
std::string UTFTitle(TextRef markup);

/// The title as plain Latin-1, or in the books' encoding with its escapes and switches.
std::string UTFAnsiTitle(TextRef markup);
std::string UTFTitleText(TextRef markup);
std::string QTRichEditAnsiTitle(TextRef richText);
