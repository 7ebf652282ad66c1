#include <algorithm>
#include <cstdio>

#include "base/strings/textref.h"
#include "base/util/ascii.h"
#include "markup/generator/api.h"
#include "markup/sheetactions/actionfamilies.h"
#include "markup/style/stylesheet.h"

namespace {

/// Up to six hexadecimal digits, with or without a "#". Not set for any other text.
GUIColor colorOf(const std::string& text) {
    unsigned rgb = 0;
    if (std::sscanf(text.c_str() + text.starts_with('#'), "%6X", &rgb) != 1) return {};
    return GUIColor(rgb >> 16 & 0xFF, rgb >> 8 & 0xFF, rgb & 0xFF);
}

/// Names a style, or else a colour.
struct StyleAction : ActionBase {
    using ActionBase::ActionBase;

    const AtomStyle* style() const {
        StyleSheet& sheet = setting().mapper.styleSheet();
        if (!text(0).empty()) return sheet.getStyle(text(0));
        const GUIColor color = colorOf(text(1));
        return sheet.getStyle(color.red(), color.green(), color.blue(), 100);
    }
};

struct ActivateStyleAction final : StyleAction {
    using StyleAction::StyleAction;

    bool execute(API& api) override {
        const AtomStyle* found = style();
        return found && api.activateStyle(found);
    }
};

struct DeactivateStyleAction final : StyleAction {
    using StyleAction::StyleAction;

    bool execute(API& api) override {
        const AtomStyle* found = style();
        return found && api.deactivateStyle(found);
    }
};

struct StartAnchorAction final : ActionBase {
    using ActionBase::ActionBase;

    bool execute(API& api) override {
        if (!flag(1)) return false;
        const ExternalReference* record = api.addExternalReference(anchorRequest(text(0), text(2)));
        return record && api.startAnchor(position(), record);
    }
};

struct EndAnchorAction final : ActionBase {
    using ActionBase::ActionBase;

    bool execute(API& api) override {
        if (text(0).empty()) return false;
        const ExternalReference* record = api.findExternalReference(normalized(text(0)));
        return record && api.endAnchor(position(), record);
    }
};

/// Answers false even when it has ended one.
struct EndLastAnchorAction final : ActionBase {
    using ActionBase::ActionBase;

    bool execute(API& api) override {
        api.endLastAnchor(position());
        return false;
    }
};

struct StartFragmentAction final : ActionBase {
    using ActionBase::ActionBase;

    bool execute(API& api) override {
        api.startFragment(position(), ascii::uppered(text(0)));
        return true;
    }
};

struct EndFragmentAction final : ActionBase {
    using ActionBase::ActionBase;

    bool execute(API& api) override {
        api.endFragment(position(), ascii::uppered(text(0)));
        return true;
    }
};

struct StartIgnoreActionsAction final : ActionBase {
    using ActionBase::ActionBase;

    bool execute(API&) override {
        setting().mapper.setIgnoreActions(true);
        return true;
    }

    bool isSystemAction() const override { return true; }
};

struct EndIgnoreActionsAction final : ActionBase {
    using ActionBase::ActionBase;

    bool execute(API&) override {
        setting().mapper.setIgnoreActions(false);
        return true;
    }

    bool isSystemAction() const override { return true; }
};

struct SetBackgroundImageAction final : ActionBase {
    using ActionBase::ActionBase;

    bool execute(API& api) override {
        const auto [name, record] = inlineRequest(text(0));
        api.setBackgroundImage(name, record);
        return true;
    }
};

struct SetColorAction final : ActionBase {
    using ActionBase::ActionBase;

    bool execute(API& api) override {
        const GUIColor color = colorOf(text(1));
        if (color.isSet()) api.setWithSelectedColors(number(0), color);
        return true;
    }

    bool setParameters(const ActionDefinition::Parameters& parameters) override {
        return ActionBase::setParameters(parameters) && colorOf(text(1)).isSet();
    }
};

struct SetInfoAction final : ActionBase {
    using ActionBase::ActionBase;

    bool execute(API& api) override {
        std::string value(TextRef(text(1)).untilNul());
        std::ranges::replace_if(
            value, [](char c) { return c == '\n' || c == '\r'; }, ' ');
        api.setInfo(ascii::uppered(TextRef(text(0)).untilNul()), value);
        return true;
    }
};

}  // namespace

std::unique_ptr<ActionBase> createDocumentAction(ActionID id, const ActionBase::Setting& setting) {
    using enum ActionID;
    switch (id) {
        case ActivateStyle: return std::make_unique<ActivateStyleAction>(id, setting);
        case DeactivateStyle: return std::make_unique<DeactivateStyleAction>(id, setting);
        case StartAnchor: return std::make_unique<StartAnchorAction>(id, setting);
        case EndAnchor: return std::make_unique<EndAnchorAction>(id, setting);
        case EndLastAnchor: return std::make_unique<EndLastAnchorAction>(id, setting);
        case StartFragment: return std::make_unique<StartFragmentAction>(id, setting);
        case EndFragment: return std::make_unique<EndFragmentAction>(id, setting);
        case StartIgnoreActions: return std::make_unique<StartIgnoreActionsAction>(id, setting);
        case EndIgnoreActions: return std::make_unique<EndIgnoreActionsAction>(id, setting);
        case SetBackgroundImage: return std::make_unique<SetBackgroundImageAction>(id, setting);
        case SetColor: return std::make_unique<SetColorAction>(id, setting);
        case SetInfo: return std::make_unique<SetInfoAction>(id, setting);
        default: return nullptr;
    }
}
