#pragma once

#include "layout/anchors/anchorgenerator.h"
#include "layout/generator/atomgenerator.h"
#include "markup/generator/api.h"
#include "markup/style/styletreegenerator.h"
#include "view/drawing/canvasgenerator.h"

/// Builds what one document shows: its atom tree, the style tree behind it, and its canvas
/// information. A generation runs from `start` to `stop`; atoms are created only in between.
class Generator : public API {
public:
    /// All that is passed by reference must outlive the generator.
    Generator(AtomAnchorList& anchors, ExternalReferenceList& references,
              FormatLineList& formatLines, ImageSource& images, bool defaultColorsOnReset);
    virtual ~Generator() = default;

    /// Discards both trees and the anchors, and opens a page for a source text of `size` bytes.
    bool start(int offset, const AtomStyle* base, ImgLoaderCallbacks* callbacks, long size);

    /// Opens a page, but keeps the style tree, so that whoever shares the last atom tree can go on
    /// using it. The callbacks of the last `start` stay in force.
    bool startWithoutDelete(int offset, const AtomStyle* base, long size);

    /// Closes all open atoms. -1 when that was only the page, otherwise
    /// `AtomGenerator::firstUnclosedOffset`.
    int stop(int offset);

    /// The page; null before the first start.
    AtomBase* rootAtom() { return atoms_.rootAtom().get(); }
    const AtomBase* rootAtom() const { return atoms_.rootAtom().get(); }

    /// Keeps the page through `startWithoutDelete`. It must not be used after the next `start`, nor
    /// outlive the generator.
    std::shared_ptr<AtomBase> shareRootAtom() const { return atoms_.rootAtom(); }

    /// The same, but leaves the generator without a page.
    std::shared_ptr<AtomBase> takeRootAtom() { return atoms_.resetWithoutDelete(); }

    /// Null before the first start.
    StyleTree* rootStyle() const { return styles_.root(); }

    CanvasGenerator& canvasGenerator() { return canvas_; }
    const CanvasGenerator& canvasGenerator() const { return canvas_; }

    /// Not owned; may be null.
    const AnchorTypeMap* anchorTypeMap() const { return anchors_.typeMap(); }
    void setAnchorTypeMap(const AnchorTypeMap* typeMap) { anchors_.setTypeMap(typeMap); }

    /// Null when no fragment has that name.
    const AtomRange* findFragment(std::string_view name) const {
        return anchors_.findFragment(name);
    }

    /// The form that new form items join, or null.
    Form* currentForm() const { return atoms_.currentForm(); }

    AtomBase* createPageAtom(int offset, long size);
    void cancelAllRequest() { atoms_.cancelAllRequest(); }

    // AtomActionAPI
    AtomBase* createWordAtom(int offset) override;
    AtomBase* createParagraphAtom(int offset) override;
    AtomBase* createTableAtom(int offset, const TableInfo& info) override;
    AtomBase* createTableItemAtom(int offset, const TableItemInfo& info) override;
    AtomBase* createPictureAtom(int offset, std::string_view name, std::string_view parameters,
                                bool dingbat, int width, int height) override;
    AtomBase* createHorizontalRuleAtom(int offset, int width) override;
    AtomBase* createFormulaAtom(int, int) override { return nullptr; }
    AtomBase* createListAtom(int offset) override;
    AtomBase* createListItemAtom(int offset) override;
    AtomBase* createArtificalAtom(int offset) override;
    void createForm(std::string_view receiver, Form::Method method, Form::Encoding encoding,
                    FormCallbacks* callbacks) override;
    AtomBase* createFormItemAtom(int offset, const FormItem& item) override;
    const AtomSubGroupName* createSubGroup(int offset, AtomType type,
                                           std::string_view name) override;
    bool expandAtom(int offset, DataFormat format, std::string_view text) override;
    bool updateAtomStyle(int offset) override;
    bool appendSpaceByWord(int offset) override;
    AtomBase* closeAtom(int offset) override;
    bool insertFormatInstruction(std::unique_ptr<FormatInstr> instr) override;
    BreakLineInstr* insertBreakLine(int offset) override;
    TabUseInstr* insertTabUse(int offset, std::string_view name, HAlignType alignment) override;
    TabLeftBorderInstr* insertTabNewBorder(int offset, std::string_view name,
                                           HAlignType alignment) override;
    TabDefinitionInstr* insertTabDefinition(int offset, std::string_view name, HAlignType alignment,
                                            const NumberAttr& position) override;
    bool insertTableRow(int offset) override;
    bool insertOption(const Option& option) override;

    // StyleActionAPI
    void reset(const AtomStyle* base) override;
    StyleTree* activateStyle(const AtomStyle* style) override;
    StyleTree* deactivateStyle(const AtomStyle* style) override;

    // CounterActionAPI
    bool pushCounter(CounterID id, CounterFormat format, std::string_view text,
                     bool chained) override;
    bool popCounter(CounterID id) override;
    bool setCounter(CounterID id, bool restore, int value) override;
    bool incCounter(CounterID id, int step) override;
    bool createCounterStateList(CounterID id, std::vector<CounterState>& states) override;

    // AnchorActionAPI
    ExternalReference* addExternalReference(std::string_view record) override;
    const ExternalReference* findExternalReference(std::string_view record) const override;
    const AtomAnchor* startAnchor(AtomPosition position,
                                  const ExternalReference* reference) override;
    const AtomAnchor* endAnchor(AtomPosition position, const ExternalReference* reference) override;
    const AtomAnchor* endLastAnchor(AtomPosition position) override;
    const AtomAnchor* startFragment(AtomPosition position, std::string_view name) override;
    const AtomAnchor* endFragment(AtomPosition position, std::string_view name) override;
    void addAnchorStyles(AtomBase* root) override;
    void removeAnchorStyles(AtomBase* root) override;

    // CanvasActionAPI
    void setBackgroundImage(RefPtr<GUIImage> image) override;
    void setBackgroundImage(std::string_view name, std::string_view parameters) override;
    void setInfo(std::string_view key, std::string_view value) override;
    void setColor(int index, const GUIColor& color) override;
    void setWithSelectedColors(int index, const GUIColor& color) override;
    void resetCanvasInfo() override;

private:
    StyleTreeGenerator styles_;  ///< Before the atoms, which point into it.
    AtomGenerator atoms_;
    CounterGenerator counters_;
    AnchorGenerator anchors_;
    CanvasGenerator canvas_;
};
