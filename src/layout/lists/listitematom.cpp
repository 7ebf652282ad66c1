/*
 * Hangs a counter in front of a paragraph's text by means of two tab instructions. The counter
 * arrives through `expandWithNamedAtom`, which sets both tabs; the first child after it pulls the
 * border tab to its own position. When the line is built, `instrComesFirst` settles the case in
 * which counter and tab share a position.
 */
#include "layout/lists/listitematom.h"

#include <ostream>

#include "layout/format/paragraphinstr.h"

namespace {

bool isBorderTab(const FormatInstr& instr) {
    return instr.type() == FormatInstr::Type::TabUse &&
           static_cast<const TabInstr&>(instr).name() == TabInstr::LEFT_BORDER_TAB;
}

}  // namespace

bool ListItemAtom::expandWithNamedAtom(const AtomSubGroupName& name,
                                       std::unique_ptr<AtomBase>&& atom) {
    // A refusal leaves `atom` with the caller, as nothing has been moved out of it yet.
    if (name.type != kListItemAtom) return false;
    // The tabs are not added again here, so a second counter uses those of the first.
    if (!children().empty()) {
        mutableChildren().front() = std::move(atom);
        return true;
    }

    const int start = getStartOffset();
    addFormatInstr(
        std::make_unique<TabUseInstr>(start, TabInstr::LEFT_COUNTER_TAB, HAlignType::Right));
    // The position is provisional. An item that starts at 10 gets its tabs at 10 and 11; if its
    // text starts at 14, `moveBorderTab` puts the second one there.
    addFormatInstr(
        std::make_unique<TabUseInstr>(start + 1, TabInstr::LEFT_BORDER_TAB, HAlignType::Left));
    return ParagraphAtom::expandAtom(std::move(atom));
}

bool ListItemAtom::startsWithCounter() const {
    return !children().empty() && children().front()->getAtomType() == kArtificalAtom;
}

bool ListItemAtom::expandAtom(std::unique_ptr<AtomBase>&& child) {
    // Only the first child behind the counter moves the tab. Its offset has to be read before the
    // child is handed on.
    if (children().size() == 1 && startsWithCounter()) moveBorderTab(child->getStartOffset());
    return ParagraphAtom::expandAtom(std::move(child));
}

/// Moves it no further than to its neighbours, so that the instructions stay in order.
void ListItemAtom::moveBorderTab(int position) {
    const FormatInstrList& instrs = instructions();
    // Starts at 1 because the position of the instruction before is the lower bound.
    for (std::size_t index = 1; index < instrs.size(); ++index) {
        if (!isBorderTab(instrs[index])) continue;
        if (const FormatInstr* following = instrs.find(index + 1)) {
            position = std::min(position, following->position());
        }
        instrs[index].setPosition(std::max(position, instrs[index - 1].position()));
        return;
    }
}

// The counter and the first word may stem from the same tag, and then share their position with
// the tab between them.
bool ListItemAtom::instrComesFirst(const LineStart& next) const {
    // Only the border tab gives way to the counter; the tab in front of the counter follows the
    // paragraph's rule.
    if (next.child == 0 && startsWithCounter() && isBorderTab(instructions()[next.instr])) {
        return false;
    }
    return ParagraphAtom::instrComesFirst(next);
}

std::unique_ptr<AtomBase> ListItemAtom::copy(AtomPosition from, AtomPosition to) const {
    return overlaps(from, to) ? std::make_unique<ListItemAtom>(*this, from, to) : nullptr;
}

std::ostream& ListItemAtom::displayAtomTree(std::ostream& out, int indent) const {
    out << std::string(indent, ' ') << "ListItem =" << this << '\n';
    return ParagraphAtom::displayAtomTree(out, indent + 2);
}
