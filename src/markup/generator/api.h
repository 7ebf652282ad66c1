#pragma once

#include <memory>
#include <string_view>

#include "layout/atoms/atomtypes.h"
#include "layout/forms/form.h"
#include "markup/generator/counters.h"
#include "markup/style/alignment.h"
#include "markup/style/styleactionapi.h"
#include "view/drawing/guiimage.h"

class AtomAnchor;
class AtomBase;
class BreakLineInstr;
class ExternalReference;
class FormatInstr;
class GUIColor;
class TabDefinitionInstr;
class TabLeftBorderInstr;
class TabUseInstr;
struct AtomSubGroupName;
struct FormItem;
struct NumberAttr;
struct Option;
struct TableInfo;
struct TableItemInfo;

/// The operations of `AtomGenerator`, carried out in the styles that are active.
class AtomActionAPI {
public:
    virtual AtomBase* createWordAtom(int offset) = 0;
    virtual AtomBase* createParagraphAtom(int offset) = 0;
    virtual AtomBase* createTableAtom(int offset, const TableInfo& info) = 0;
    virtual AtomBase* createTableItemAtom(int offset, const TableItemInfo& info) = 0;
    virtual AtomBase* createPictureAtom(int offset, std::string_view name,
                                        std::string_view parameters, bool dingbat, int width,
                                        int height) = 0;
    virtual AtomBase* createHorizontalRuleAtom(int offset, int width) = 0;

    /// Always null: formulas are not supported.
    virtual AtomBase* createFormulaAtom(int offset, int kind) = 0;

    virtual AtomBase* createListAtom(int offset) = 0;
    virtual AtomBase* createListItemAtom(int offset) = 0;
    virtual AtomBase* createArtificalAtom(int offset) = 0;
    virtual void createForm(std::string_view receiver, Form::Method method, Form::Encoding encoding,
                            FormCallbacks* callbacks) = 0;
    virtual AtomBase* createFormItemAtom(int offset, const FormItem& item) = 0;

    virtual const AtomSubGroupName* createSubGroup(int offset, AtomType type,
                                                   std::string_view name) = 0;
    virtual bool expandAtom(int offset, DataFormat format, std::string_view text) = 0;
    virtual bool updateAtomStyle(int offset) = 0;
    virtual bool appendSpaceByWord(int offset) = 0;
    virtual AtomBase* closeAtom(int offset) = 0;

    virtual bool insertFormatInstruction(std::unique_ptr<FormatInstr> instr) = 0;
    virtual BreakLineInstr* insertBreakLine(int offset) = 0;
    virtual TabUseInstr* insertTabUse(int offset, std::string_view name, HAlignType alignment) = 0;
    virtual TabLeftBorderInstr* insertTabNewBorder(int offset, std::string_view name,
                                                   HAlignType alignment) = 0;
    virtual TabDefinitionInstr* insertTabDefinition(int offset, std::string_view name,
                                                    HAlignType alignment,
                                                    const NumberAttr& position) = 0;
    virtual bool insertTableRow(int offset) = 0;
    virtual bool insertOption(const Option& option) = 0;

protected:
    ~AtomActionAPI() = default;
};

/// Makes anchors over the atoms that are being generated.
class AnchorActionAPI {
public:
    /// Adds an anchor record to those of the document.
    virtual ExternalReference* addExternalReference(std::string_view record) = 0;
    virtual const ExternalReference* findExternalReference(std::string_view record) const = 0;

    /// Null without a record.
    virtual const AtomAnchor* startAnchor(AtomPosition position,
                                          const ExternalReference* reference) = 0;

    /// End the open anchor of that record, or the one started last; null when there is none.
    virtual const AtomAnchor* endAnchor(AtomPosition position,
                                        const ExternalReference* reference) = 0;
    virtual const AtomAnchor* endLastAnchor(AtomPosition position) = 0;

    /// A fragment is a place that can be jumped to by name; start it with that name in upper case.
    virtual const AtomAnchor* startFragment(AtomPosition position, std::string_view name) = 0;
    virtual const AtomAnchor* endFragment(AtomPosition position, std::string_view name) = 0;

    /// For all anchors of the document.
    virtual void addAnchorStyles(AtomBase* root) = 0;
    virtual void removeAnchorStyles(AtomBase* root) = 0;

protected:
    ~AnchorActionAPI() = default;
};

/// The operations of `CanvasGenerator`.
class CanvasActionAPI {
public:
    virtual void setBackgroundImage(RefPtr<GUIImage> image) = 0;

    /// Requests the picture first.
    virtual void setBackgroundImage(std::string_view name, std::string_view parameters) = 0;

    virtual void setInfo(std::string_view key, std::string_view value) = 0;
    virtual void setColor(int index, const GUIColor& color) = 0;
    virtual void setWithSelectedColors(int index, const GUIColor& color) = 0;
    virtual void resetCanvasInfo() = 0;

protected:
    ~CanvasActionAPI() = default;
};

/// All that an action may ask for while a document is generated.
class API : public AtomActionAPI,
            public StyleActionAPI,
            public CounterActionAPI,
            public AnchorActionAPI,
            public CanvasActionAPI {
protected:
    ~API() = default;
};
