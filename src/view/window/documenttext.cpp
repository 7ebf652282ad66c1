/*
 * Answers questions about one position by combining the document's atom tree with its markup. The
 * tree tells which leaf covers the position, and the markup is then searched for what the tree
 * does not give, such as ties inside a word or the ends of a picture's tag. Offsets count bytes of
 * the markup, so an index into a fetched piece plus the start of that piece is an offset again.
 */
#include "view/window/documenttext.h"

#include "base/encoding/bookcode.h"
#include "base/records/objconst.h"
#include "markup/style/styletree.h"
#include "view/document/anchorrange.h"
#include "view/document/selectdocument.h"

namespace documenttext {
namespace {

constexpr std::string_view kHalfBlank = "\xD2\xE3";

// Types are bits, so the test is a mask. Null stands both for no leaf and for one of another type.
const AtomBase* leafOfType(SelectDocument& document, AtomPosition position, AtomType type) {
    const AtomBase* leaf = AtomBase::findLeaveAtom(document.rootAtom(), position);
    return leaf && (leaf->getAtomType() & type) ? leaf : nullptr;
}

/// Empty for an anchor that was given to the document; those of its markup have negative ids.
std::optional<int> startOfMarkupAnchor(const Object& record) {
    if (!record.field(rsObjectIDEq).starts_with('-')) return std::nullopt;
    const std::optional<AtomRange> range = anchorRange(record);
    return range ? std::optional(range->start.offset()) : std::nullopt;
}

}  // namespace

std::optional<AtomRange> wordAtomAt(SelectDocument& document, AtomPosition position) {
    const AtomBase* word = leafOfType(document, position, kWordAtom);
    if (!word) return std::nullopt;
    return AtomRange{word->getStartOffset(), word->getEndOffset()};
}

// Cuts the word atom at the ties around the position. Take "Dr.~Smith" at offset 100, with the tie
// at 103: position 102 or 103 gives 100 to 103, and position 105 gives 104 to 109.
std::optional<AtomRange> wordAt(SelectDocument& document, AtomPosition position) {
    std::optional<AtomRange> word = wordAtomAt(document, position);
    if (!word) return std::nullopt;

    const int start = word->start.offset();
    const RString markup = document.getDocumentData(start, word->end.offset());
    for (std::size_t index = 0; index < markup.size();) {
        // An "@" or a lead byte takes the next byte with it, so a "~" in second place is not
        // mistaken for a tie.
        const std::size_t length = markup[index] == '@' || bookcode::isLead(markup[index]) ? 2 : 1;
        const std::string_view unit = std::string_view(markup).substr(index, length);
        const int offset = start + static_cast<int>(index);
        index += length;

        if (unit != "~" && unit != kHalfBlank) continue;
        if (offset >= position) return AtomRange{word->start, offset};
        // This tie lies before the position, so the part wanted starts behind it at the earliest.
        word->start = offset + static_cast<int>(length);
    }
    return word;
}

int displayFlagsAt(SelectDocument& document, AtomPosition position) {
    const AtomBase* root = document.rootAtom();
    const StyleTree* style = root ? root->getActiveStyle(position) : nullptr;
    return style ? style->guiStyle().displayFlags : 0;
}

// Links come first: the first anchor from the markup whose range is known wins. Only without one
// does a picture count.
std::optional<int> anchorStartAt(SelectDocument& document, AtomPosition position) {
    for (const RString& record : document.allAnchorsOn(position)) {
        if (const std::optional<int> start = startOfMarkupAnchor(Object(record))) return start;
    }
    if (!leafOfType(document, position, kPictureAtom)) return std::nullopt;

    // The text ends at the position, so searching from the back finds the nearest tag that opens
    // before it.
    const std::size_t tag = document.getDocumentData(0, position.offset()).rfind("\\S{");
    return tag == std::string::npos ? std::nullopt : std::optional(static_cast<int>(tag));
}

// Changes the offset only when a picture ends exactly there. With offset 40 and the next "}" five
// bytes on, the result is 46, just behind the brace. Without a brace the offset is returned as it
// came.
int behindPictureAt(SelectDocument& document, AtomPosition position) {
    const int offset = position.offset();
    const AtomBase* picture = leafOfType(document, position, kPictureAtom);
    if (!picture || picture->getEndOffset() != offset) return offset;

    const std::size_t brace =
        document.getDocumentData(offset, AtomPosition::ENDOFALL.offset()).find('}');
    return brace == std::string::npos ? offset : offset + static_cast<int>(brace) + 1;
}

}  // namespace documenttext
