#pragma once

#include <optional>

#include "layout/atoms/atomposition.h"

class SelectDocument;

/// What stands at a position of a parsed document.
namespace documenttext {

/// The range of the word atom there; empty for any other atom.
std::optional<AtomRange> wordAtomAt(SelectDocument& document, AtomPosition position);

/// The same without the neighbours that no-break spaces and half blanks tie to the word.
std::optional<AtomRange> wordAt(SelectDocument& document, AtomPosition position);

/// The `GUIStyle::DisplayFlag`s in effect.
int displayFlagsAt(SelectDocument& document, AtomPosition position);

/// Where the tag of the link or picture begins that the position lies in.
std::optional<int> anchorStartAt(SelectDocument& document, AtomPosition position);

/// The position itself, or the end of the tag when it lies just behind a picture.
int behindPictureAt(SelectDocument& document, AtomPosition position);

}  // namespace documenttext
