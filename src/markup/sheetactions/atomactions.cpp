#include "base/util/numbers.h"
#include "layout/anchors/externalreference.h"
#include "layout/forms/formitem.h"
#include "layout/forms/option.h"
#include "layout/table/tableinfo.h"
#include "markup/generator/api.h"
#include "markup/sheetactions/actionfamilies.h"
#include "markup/style/styleattrs.h"

namespace {

struct CreateWordAction final : ActionBase {
    using ActionBase::ActionBase;

    bool execute(API& api) override { return api.createWordAtom(position()); }
};

struct CreateParagraphAction final : ActionBase {
    using ActionBase::ActionBase;

    bool execute(API& api) override { return api.createParagraphAtom(position()); }
};

struct CreateTableAction final : ActionBase {
    using ActionBase::ActionBase;

    bool execute(API& api) override {
        return api.createTableAtom(position(), {.frame = flag(0) ? numberOr(1, kDefaultFrame) : 0,
                                                .spacing = numberOr(2, kDefaultSpacing),
                                                .padding = numberOr(3, kDefaultPadding),
                                                .width = number(4),
                                                .widthGiven = !text(4).empty(),
                                                .widthInPercent = isPercentage(4),
                                                .wrapCells = !flag(5)});
    }

    static constexpr int kDefaultFrame = 1;
    static constexpr int kDefaultSpacing = 2;
    static constexpr int kDefaultPadding = 1;
};

struct CreateTableItemAction final : ActionBase {
    using ActionBase::ActionBase;

    bool execute(API& api) override {
        return api.createTableItemAtom(position(), {.rowSpan = numberOr(1, 1),
                                                    .columnSpan = numberOr(0, 1),
                                                    .width = number(2),
                                                    .noWidth = isPercentage(2)});
    }
};

struct CreateFormulaAction final : ActionBase {
    using ActionBase::ActionBase;

    bool execute(API& api) override { return api.createFormulaAtom(position(), number(0)); }
};

struct CreateListAction final : ActionBase {
    using ActionBase::ActionBase;

    bool execute(API& api) override { return api.createListAtom(position()); }
};

struct CreateListItemAction final : ActionBase {
    using ActionBase::ActionBase;

    bool execute(API& api) override { return api.createListItemAtom(position()); }
};

struct CreatePictureAction final : ActionBase {
    using ActionBase::ActionBase;

    bool execute(API& api) override {
        const bool symbol = flag(0);
        const auto [name, record] = symbol ? InlineRequest{text(1), ""} : inlineRequest(text(1));
        return api.createPictureAtom(position(), name, record, symbol, extent(2), extent(3));
    }

    int extent(int index) const { return isPercentage(index) ? 0 : number(index); }
};

struct CreateHorizontalRuleAction final : ActionBase {
    using ActionBase::ActionBase;

    bool execute(API& api) override {
        if (!flag(0)) return api.createHorizontalRuleAtom(position(), number(2));
        const auto [name, record] = inlineRequest(text(1));
        return api.createPictureAtom(position(), name, record, false, 0, 0);
    }
};

struct CreateFormAction final : ActionBase {
    using ActionBase::ActionBase;

    bool execute(API& api) override {
        const ExternalReference* reference = setting().reference;
        const std::string receiver =
            reference ? std::string(reference->record()) : anchorRequest(text(0), "");
        api.createForm(receiver, static_cast<Form::Method>(number(1)),
                       static_cast<Form::Encoding>(number(2)), setting().context.formCallbacks);
        return true;
    }
};

struct CreateFormItemAction final : ActionBase {
    using ActionBase::ActionBase;

    bool execute(API& api) override {
        const FormItem item{
            .kind = static_cast<FormItem::Kind>(number(0)),
            .name = text(1),
            .value = text(2),
            .disabled = flag(3),
            .errorMessage = text(4),
            .checked = flag(5),
            .size = number(6),
            .rangeEnd = static_cast<float>(leadingDouble(text(7))),
            .rangeStart = static_cast<float>(leadingDouble(text(8))),
            .imageName = text(10),
            .rows = number(11),
            .imageParameters = inlineRequest(text(10)).record,
        };
        return api.createFormItemAtom(position(), item);
    }
};

struct CreateSubGroupAction final : ActionBase {
    using ActionBase::ActionBase;

    bool execute(API& api) override {
        return api.createSubGroup(position(), static_cast<AtomType>(number(0)), text(1));
    }
};

struct ExpandDataAction final : ActionBase {
    using ActionBase::ActionBase;

    bool execute(API& api) override {
        return api.expandAtom(position(), static_cast<DataFormat>(number(1)), text(0));
    }
};

struct CloseAtomAction final : ActionBase {
    using ActionBase::ActionBase;

    bool execute(API& api) override { return api.closeAtom(position()); }
};

struct UpdateAtomStyleAction final : ActionBase {
    using ActionBase::ActionBase;

    bool execute(API& api) override { return api.updateAtomStyle(position()); }
};

struct AppendSpaceByWordAction final : ActionBase {
    using ActionBase::ActionBase;

    bool execute(API& api) override { return api.appendSpaceByWord(position()); }
};

struct InsertInstructionAction final : ActionBase {
    using ActionBase::ActionBase;

    bool execute(API& api) override {
        using enum FormatInstr::Type;
        switch (static_cast<FormatInstr::Type>(number(0))) {
            case TabDefinition:
                return api.insertTabDefinition(position(), text(1), alignment(),
                                               NumberAttr::absolute(number(3)));
            case TabUse: return api.insertTabUse(position(), text(1), alignment());
            case TabLeftBorder: return api.insertTabNewBorder(position(), text(1), alignment());
            case BreakLine: return api.insertBreakLine(position());
            case TableRow: return api.insertTableRow(position());
            case DefOption:
                return api.insertOption({.value = text(1),
                                         .selected = flag(4),
                                         .flag = flag(2),
                                         .furtherText = text(3),
                                         .secondFurtherText = text(5)});
            default: return false;
        }
    }

    HAlignType alignment() const { return static_cast<HAlignType>(number(2)); }
};

}  // namespace

std::unique_ptr<ActionBase> createAtomAction(ActionID id, const ActionBase::Setting& setting) {
    using enum ActionID;
    switch (id) {
        case CreateWord: return std::make_unique<CreateWordAction>(id, setting);
        case CreateParagraph: return std::make_unique<CreateParagraphAction>(id, setting);
        case CreateTable: return std::make_unique<CreateTableAction>(id, setting);
        case CreateTableItem: return std::make_unique<CreateTableItemAction>(id, setting);
        case CreateFormula: return std::make_unique<CreateFormulaAction>(id, setting);
        case CreateList: return std::make_unique<CreateListAction>(id, setting);
        case CreateListItem: return std::make_unique<CreateListItemAction>(id, setting);
        case CreatePicture: return std::make_unique<CreatePictureAction>(id, setting);
        case CreateHorizontalRule: return std::make_unique<CreateHorizontalRuleAction>(id, setting);
        case CreateForm: return std::make_unique<CreateFormAction>(id, setting);
        case CreateFormItem: return std::make_unique<CreateFormItemAction>(id, setting);
        case CreateSubGroup: return std::make_unique<CreateSubGroupAction>(id, setting);
        case ExpandData: return std::make_unique<ExpandDataAction>(id, setting);
        case CloseAtom: return std::make_unique<CloseAtomAction>(id, setting);
        case UpdateAtomStyle: return std::make_unique<UpdateAtomStyleAction>(id, setting);
        case AppendSpaceByWord: return std::make_unique<AppendSpaceByWordAction>(id, setting);
        case InsertInstruction: return std::make_unique<InsertInstructionAction>(id, setting);
        default: return nullptr;
    }
}
