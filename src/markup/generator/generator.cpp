/*
 * Joins the generators for styles, atoms, counters, anchors and canvas information behind one
 * interface, mostly by passing calls on. What it adds is the link between them: most atoms are
 * created with the style that is current in the style tree, and a named background image is
 * requested through the atom generator. The starts reset atoms, anchors and styles and then open
 * the page, on which the other calls build until `stop`.
 */
#include "markup/generator/generator.h"

#include "layout/format/formatinstr.h"

Generator::Generator(AtomAnchorList& anchors, ExternalReferenceList& references,
                     FormatLineList& formatLines, ImageSource& images, bool defaultColorsOnReset)
    : atoms_(images, formatLines), anchors_(anchors, references), canvas_(defaultColorsOnReset) {}

bool Generator::start(int offset, const AtomStyle* base, ImgLoaderCallbacks* callbacks, long size) {
    // The atoms go first, because they point into the style tree that is discarded below. The page
    // comes last, as it takes its style from the fresh tree.
    atoms_.reset(callbacks);
    anchors_.reset();
    styles_.reset(base);
    return createPageAtom(offset, size) != nullptr;
}

bool Generator::startWithoutDelete(int offset, const AtomStyle* base, long size) {
    atoms_.resetWithoutDelete();
    anchors_.reset();
    // Atoms of the last page may still be shared and point into the tree, so it is kept and only
    // led back to its root. `base` then has no effect; it counts only when there is no tree yet.
    if (styles_.root()) {
        styles_.returnToRoot();
    } else {
        styles_.reset(base);
    }
    return createPageAtom(offset, size) != nullptr;
}

int Generator::stop(int offset) {
    // Has to be found out before `closeAll`, after which no atom is left open to ask about.
    const int unclosed = atoms_.currentAtom() == rootAtom() ? -1 : atoms_.firstUnclosedOffset();
    appendSpaceByWord(offset);
    atoms_.closeAll(offset);
    return unclosed;
}

AtomBase* Generator::createPageAtom(int offset, long size) {
    return atoms_.createPageAtom(offset, styles_.current(), size);
}

// A word is given no style here, unlike a paragraph or a table.
AtomBase* Generator::createWordAtom(int offset) {
    return atoms_.createWordAtom(offset);
}

AtomBase* Generator::createParagraphAtom(int offset) {
    return atoms_.createParagraphAtom(offset, styles_.current());
}

AtomBase* Generator::createTableAtom(int offset, const TableInfo& info) {
    return atoms_.createTableAtom(offset, styles_.current(), info);
}

AtomBase* Generator::createTableItemAtom(int offset, const TableItemInfo& info) {
    return atoms_.createTableItemAtom(offset, styles_.current(), info);
}

AtomBase* Generator::createPictureAtom(int offset, std::string_view name,
                                       std::string_view parameters, bool dingbat, int width,
                                       int height) {
    return atoms_.createPictureAtom(offset, styles_.current(), name, parameters, dingbat, width,
                                    height);
}

AtomBase* Generator::createHorizontalRuleAtom(int offset, int width) {
    return atoms_.createHorizontalRuleAtom(offset, styles_.current(), width);
}

AtomBase* Generator::createListAtom(int offset) {
    return atoms_.createListItemAtom(offset, styles_.current());
}

AtomBase* Generator::createListItemAtom(int offset) {
    return atoms_.createListItemAtom(offset, styles_.current());
}

AtomBase* Generator::createArtificalAtom(int offset) {
    return atoms_.createArtificalAtom(offset, styles_.current());
}

// Comes before the form's items: `createFormItemAtom` names no form, and a new item joins the one
// that `currentForm` gives.
void Generator::createForm(std::string_view receiver, Form::Method method, Form::Encoding encoding,
                           FormCallbacks* callbacks) {
    atoms_.createForm(receiver, method, encoding, callbacks);
}

AtomBase* Generator::createFormItemAtom(int offset, const FormItem& item) {
    return atoms_.createFormItemAtom(offset, styles_.current(), item);
}

// The offset is not used, as a subgroup is made from its type and name alone.
const AtomSubGroupName* Generator::createSubGroup(int, AtomType type, std::string_view name) {
    return atoms_.createSubGroup(type, name);
}

// The text gets the style that is current at this call, so a style must be activated before the
// text it is meant for.
bool Generator::expandAtom(int offset, DataFormat format, std::string_view text) {
    return atoms_.expandAtom(offset, styles_.current(), format, text);
}

bool Generator::updateAtomStyle(int offset) {
    return atoms_.updateAtomStyle(offset, styles_.current());
}

bool Generator::appendSpaceByWord(int offset) {
    return atoms_.appendSpaceByWord(offset, styles_.current());
}

AtomBase* Generator::closeAtom(int offset) {
    return atoms_.closeAtom(offset);
}

// The instruction is taken by value, so the caller gives it up even when the answer is false.
// Destroying a `unique_ptr` needs the complete type, so the definition of `FormatInstr` must be
// known here.
bool Generator::insertFormatInstruction(std::unique_ptr<FormatInstr> instr) {
    return atoms_.insertFormatInstruction(std::move(instr));
}

BreakLineInstr* Generator::insertBreakLine(int offset) {
    return atoms_.insertBreakLine(offset);
}

TabUseInstr* Generator::insertTabUse(int offset, std::string_view name, HAlignType alignment) {
    return atoms_.insertTabUse(offset, name, alignment);
}

TabLeftBorderInstr* Generator::insertTabNewBorder(int offset, std::string_view name,
                                                  HAlignType alignment) {
    return atoms_.insertTabNewBorder(offset, name, alignment);
}

TabDefinitionInstr* Generator::insertTabDefinition(int offset, std::string_view name,
                                                   HAlignType alignment,
                                                   const NumberAttr& position) {
    return atoms_.insertTabDefinition(offset, name, alignment, position);
}

bool Generator::insertTableRow(int offset) {
    return atoms_.insertTableRow(offset);
}

bool Generator::insertOption(const Option& option) {
    return atoms_.insertOption(option);
}

// Resets the style tree but not the atoms, which point into it. `start` therefore clears the atoms
// before it does the same.
void Generator::reset(const AtomStyle* base) {
    styles_.reset(base);
}

StyleTree* Generator::activateStyle(const AtomStyle* style) {
    return styles_.activateStyle(style);
}

StyleTree* Generator::deactivateStyle(const AtomStyle* style) {
    return styles_.deactivateStyle(style);
}

bool Generator::pushCounter(CounterID id, CounterFormat format, std::string_view text,
                            bool chained) {
    return counters_.pushCounter(id, format, text, chained);
}

bool Generator::popCounter(CounterID id) {
    return counters_.popCounter(id);
}

bool Generator::setCounter(CounterID id, bool restore, int value) {
    return counters_.setCounter(id, restore, value);
}

bool Generator::incCounter(CounterID id, int step) {
    return counters_.incCounter(id, step);
}

// Only fills the list; no atom is created from the pieces. On false the list keeps its old
// content, as it is cleared only once an open level is found.
bool Generator::createCounterStateList(CounterID id, std::vector<CounterState>& states) {
    return counters_.createCounterStateList(id, states);
}

ExternalReference* Generator::addExternalReference(std::string_view record) {
    return anchors_.addExternalReference(record);
}

const ExternalReference* Generator::findExternalReference(std::string_view record) const {
    return anchors_.findExternalReference(record);
}

// Anchors are kept beside the atom tree, so starting one creates no atom and needs no style.
const AtomAnchor* Generator::startAnchor(AtomPosition position,
                                         const ExternalReference* reference) {
    return anchors_.startAnchor(position, reference);
}

const AtomAnchor* Generator::endAnchor(AtomPosition position, const ExternalReference* reference) {
    return anchors_.endAnchor(position, reference);
}

const AtomAnchor* Generator::endLastAnchor(AtomPosition position) {
    return anchors_.endLastAnchor(position);
}

const AtomAnchor* Generator::startFragment(AtomPosition position, std::string_view name) {
    return anchors_.startFragment(position, name);
}

const AtomAnchor* Generator::endFragment(AtomPosition position, std::string_view name) {
    return anchors_.endFragment(position, name);
}

// Applies the anchors of the present generation to whatever tree is passed. Both starts reset
// them, so `root` has to be the page built along with them.
void Generator::addAnchorStyles(AtomBase* root) {
    AnchorGenerator::addAnchorStyles(anchors_.anchors(), root);
}

void Generator::removeAnchorStyles(AtomBase* root) {
    AnchorGenerator::removeAnchorStyles(anchors_.anchors(), root);
}

void Generator::setBackgroundImage(RefPtr<GUIImage> image) {
    canvas_.setBackgroundImage(std::move(image));
}

// The canvas is handed a finished request: the atom generator asks for the image, and the overload
// above passes it on.
void Generator::setBackgroundImage(std::string_view name, std::string_view parameters) {
    setBackgroundImage(atoms_.requestImage(name, parameters));
}

void Generator::setInfo(std::string_view key, std::string_view value) {
    canvas_.setInfo(key, value);
}

void Generator::setColor(int index, const GUIColor& color) {
    canvas_.setColor(index, color);
}

void Generator::setWithSelectedColors(int index, const GUIColor& color) {
    canvas_.setWithSelectedColors(index, color);
}

// Concerns the canvas alone, where `reset` concerns the styles. Neither start calls it, so a
// caller that wants the canvas information cleared for a new document must do so itself.
void Generator::resetCanvasInfo() {
    canvas_.resetCanvasInfo();
}
