#include "layout/generator/atomgenerator.h"

#include <algorithm>
#include <utility>

#include "layout/atoms/horizontalruleatom.h"
#include "layout/atoms/pictureatom.h"
#include "layout/atoms/wordatom.h"
#include "layout/format/paragraphinstr.h"
#include "layout/forms/formglyphgenerator.h"
#include "layout/forms/formitem.h"
#include "layout/forms/formitematom.h"
#include "layout/lines/pageatom.h"
#include "layout/lines/paragraphatom.h"
#include "layout/lists/artificalatom.h"
#include "layout/lists/listitematom.h"
#include "layout/table/tableatom.h"
#include "layout/table/tableinstr.h"
#include "layout/table/tableitematom.h"

namespace {

constexpr std::string_view kBlank = " ";
constexpr std::string_view kDingbatText = "*";

/// Two bytes of markup can stand for a letter and two marks.
constexpr std::size_t kCharactersPerByte = 2;

}  // namespace

AtomGenerator::AtomGenerator(ImageSource& images, FormatLineList& formatLines)
    : formatLines_(formatLines), images_(images) {}

AtomGenerator::~AtomGenerator() = default;

void AtomGenerator::reset(ImgLoaderCallbacks* callbacks) {
    resetWithoutDelete();
    images_.setCallbacks(callbacks);
}

std::shared_ptr<AtomBase> AtomGenerator::resetWithoutDelete() {
    images_.nextGeneration();
    open_.clear();
    buffer_ = nullptr;
    form_ = nullptr;
    firstUnclosedOffset_ = -1;
    wordPending_ = false;
    return std::move(root_);
}

bool AtomGenerator::currentIs(AtomType type) const {
    return !open_.empty() && currentAtom()->getAtomType() == type;
}

bool AtomGenerator::hasRoomFor(const AtomBase& atom) const {
    const AtomType type = atom.getAtomType();
    if (type == kWordAtom || type == kPictureAtom) return true;
    if (open_.size() >= kMaxNestedContainers) return false;

    const auto isTable = [](const OpenAtom& open) {
        return open.atom->getAtomType() == kTableAtom;
    };
    return type != kTableAtom ||
           std::count_if(open_.begin(), open_.end(), isTable) < kMaxNestedTables;
}

AtomBase* AtomGenerator::addAtom(std::unique_ptr<AtomBase> atom) {
    wordPending_ = false;
    OpenAtom added{atom.get()};
    if (!root_) {
        root_ = std::move(atom);
    } else if (open_.empty() || !hasRoomFor(*atom)) {
        return nullptr;
    } else if (open_.back().subGroup) {
        added.unattached = std::move(atom);
    } else if (!currentAtom()->expandAtom(std::move(atom))) {
        return nullptr;
    }
    return open_.emplace_back(std::move(added)).atom;
}

AtomBase* AtomGenerator::createPageAtom(int offset, StyleTree* style, long size) {
    auto page = std::make_unique<PageAtom>(offset, style, kCharactersPerByte * std::max(size, 0L));
    RefCountedBuffer* buffer = page->buffer();
    AtomBase* added = addAtom(std::move(page));
    if (added) buffer_ = buffer;
    return added;
}

AtomBase* AtomGenerator::createParagraphAtom(int offset, StyleTree* style) {
    return addAtom(std::make_unique<ParagraphAtom>(offset, style, formatLines_));
}

AtomBase* AtomGenerator::createWordAtom(int offset) {
    return addAtom(std::make_unique<WordAtom>(offset));
}

AtomBase* AtomGenerator::createTableAtom(int offset, StyleTree* style, const TableInfo& info) {
    return addAtom(std::make_unique<TableAtom>(offset, style, info));
}

AtomBase* AtomGenerator::createTableItemAtom(int offset, StyleTree* style,
                                             const TableItemInfo& info) {
    return addAtom(std::make_unique<TableItemAtom>(offset, style, info));
}

AtomBase* AtomGenerator::createPictureAtom(int offset, StyleTree* style, std::string_view name,
                                           std::string_view parameters, bool dingbat, int width,
                                           int height) {
    if (open_.empty()) return nullptr;
    const bool insideWord = wordPending_ || currentIs(kWordAtom);
    if (currentIs(kWordAtom)) closeAtom(offset);

    RefPtr<GUIImage> image =
        dingbat ? images_.getDingbat(name) : images_.requestPicture(name, parameters);
    AtomBase* picture = addAtom(std::make_unique<PictureAtom>(
        offset, style, std::move(image), width, height, dingbat ? kDingbatText : ""));
    wordPending_ = insideWord;
    return picture;
}

AtomBase* AtomGenerator::createListItemAtom(int offset, StyleTree* style) {
    return addAtom(std::make_unique<ListItemAtom>(offset, style, formatLines_));
}

AtomBase* AtomGenerator::createArtificalAtom(int offset, StyleTree* style) {
    return addAtom(std::make_unique<ArtificalAtom>(offset, style));
}

AtomBase* AtomGenerator::createHorizontalRuleAtom(int offset, StyleTree* style, int widthLimit) {
    return addAtom(std::make_unique<HorizontalRuleAtom>(offset, style, widthLimit));
}

void AtomGenerator::createForm(std::string_view receiver, Form::Method method,
                               Form::Encoding encoding, FormCallbacks* callbacks) {
    form_ = makeRef<Form>(receiver, method, encoding, callbacks);
    wordPending_ = false;
}

AtomBase* AtomGenerator::createFormItemAtom(int offset, StyleTree* style, const FormItem& item) {
    if (item.kind == FormItem::Kind::Image) requestImage(item.imageName, item.imageParameters);
    return addAtom(makeFormItemAtom(offset, style, item, form_.get(), FormGlyphGenerator()));
}

const AtomSubGroupName* AtomGenerator::createSubGroup(AtomType type, std::string_view name) {
    wordPending_ = false;
    if (open_.empty()) return nullptr;
    return &open_.back().subGroup.emplace(AtomSubGroupName{type, std::string(name)});
}

bool AtomGenerator::expandAtom(int offset, StyleTree* style, DataFormat format,
                               std::string_view text) {
    if (open_.empty()) return true;
    if (wordPending_) createWordAtom(offset);
    return currentAtom()->expandAtom(text, offset, format, style, buffer_.get());
}

bool AtomGenerator::updateAtomStyle(int offset, StyleTree* style) {
    return !open_.empty() && currentAtom()->updateAtomStyle(offset, style);
}

bool AtomGenerator::appendSpaceByWord(int offset, StyleTree* style) {
    wordPending_ = false;
    if (open_.empty() || !currentAtom()->isContainer()) return true;
    const auto& container = static_cast<const ContainerAtom&>(*currentAtom());
    if (container.children().empty()) return true;

    AtomBase& last = *container.children().back();
    const FormatInstrList& instrs = container.instructions();
    if (!instrs.empty() && instrs.back().position() >= last.getEndOffset()) return true;

    if (last.getAtomType() == kWordAtom) {
        if (last.getCountHSpace(AtomPosition::STARTOFALL, AtomPosition::ENDOFALL) != 0) return true;
        last.expandAtom(kBlank, offset, DataFormat::Text, style, buffer_.get());
        last.setFinished(offset + 1);
    } else if (last.getAtomType() == kPictureAtom && createWordAtom(offset)) {
        expandAtom(offset, style, DataFormat::Text, kBlank);
        closeAtom(offset + 1);
    }
    return true;
}

AtomBase* AtomGenerator::closeAtom(int offset) {
    if (open_.empty()) return nullptr;

    if (wordPending_ && !currentIs(kPictureAtom)) {
        wordPending_ = false;
    } else if (open_.size() > 1 && currentAtom()->setFinished(offset)) {
        goUp();
        return currentAtom();
    }
    if (firstUnclosedOffset_ == -1) firstUnclosedOffset_ = currentAtom()->getStartOffset();
    return nullptr;
}

void AtomGenerator::closeAll(int offset) {
    while (!open_.empty()) {
        currentAtom()->setFinished(offset);
        goUp();
    }
    wordPending_ = false;
    buffer_ = nullptr;
}

void AtomGenerator::goUp() {
    std::unique_ptr<AtomBase> unattached = std::move(open_.back().unattached);
    open_.pop_back();
    if (!unattached) return;

    OpenAtom& parent = open_.back();
    parent.atom->expandWithNamedAtom(*parent.subGroup, std::move(unattached));
    parent.subGroup.reset();
}

bool AtomGenerator::insertFormatInstruction(std::unique_ptr<FormatInstr> instr) {
    for (auto open = open_.rbegin(); open != open_.rend(); ++open) {
        // Only an atom that accepts the instruction moves from it.
        if (open->atom->addFormatInstr(std::move(instr))) return true;
        if (open->subGroup) break;
    }
    return false;
}

template <typename Instr, typename... Fields>
Instr* AtomGenerator::insert(const Fields&... fields) {
    wordPending_ = false;
    auto instr = std::make_unique<Instr>(fields...);
    Instr* inserted = instr.get();
    return insertFormatInstruction(std::move(instr)) ? inserted : nullptr;
}

BreakLineInstr* AtomGenerator::insertBreakLine(int offset) {
    return insert<BreakLineInstr>(offset);
}

TabUseInstr* AtomGenerator::insertTabUse(int offset, std::string_view name, HAlignType alignment) {
    return insert<TabUseInstr>(offset, name, alignment);
}

TabLeftBorderInstr* AtomGenerator::insertTabNewBorder(int offset, std::string_view name,
                                                      HAlignType alignment) {
    return insert<TabLeftBorderInstr>(offset, name, alignment);
}

TabDefinitionInstr* AtomGenerator::insertTabDefinition(int offset, std::string_view name,
                                                       HAlignType alignment,
                                                       const NumberAttr& position) {
    return insert<TabDefinitionInstr>(offset, name, alignment, position);
}

bool AtomGenerator::insertTableRow(int offset) {
    wordPending_ = false;
    return insertFormatInstruction(std::make_unique<TableRowInstr>(offset));
}

bool AtomGenerator::insertOption(const Option& option) {
    wordPending_ = false;
    return insertFormatInstruction(std::make_unique<DefOptionInstr>(option));
}
