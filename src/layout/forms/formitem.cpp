#include "layout/forms/formitem.h"

#include <cmath>

#include "layout/forms/formglyphgenerator.h"
#include "layout/forms/formitematom.h"

namespace {

using Kind = FormItem::Kind;
using Control = std::unique_ptr<FormGUIGlyphBase>;

bool isWhole(float number) {
    return std::trunc(number) == number;
}

/// Makes the control of an item, with the settings of its kind.
struct ControlMaker {
    const FormItem& item;
    StyleTree* style;
    Form* form;
    const FormGlyphGenerator& controls;

    Control make() const {
        switch (item.kind) {
            case Kind::Text:
            case Kind::Password: return textField();
            case Kind::CheckBox:
                return checked(controls.createCheckBox(style, NO_OVERLAYBIT, nullptr));
            case Kind::RadioButton:
                return checked(controls.createRadioButton(style, NO_OVERLAYBIT, nullptr, group()));
            case Kind::Range: return valueChooser();
            case Kind::Hidden: return form ? nullptr : button(&Form::submit, "Submit");
            case Kind::Submit: return button(&Form::submit, "Submit");
            case Kind::Reset: return button(&Form::reset, "Reset");
            case Kind::OptionList: return optionList();
            case Kind::Image: break;
        }
        return nullptr;
    }

    Control textField() const {
        auto field = controls.createTextField(style, NO_OVERLAYBIT, nullptr);
        if (!field) return nullptr;
        field->setSize({item.size, item.rows});
        field->invisible(item.kind == Kind::Password);
        return field;
    }

    Control checked(std::unique_ptr<CheckBoxGUIGlyph> box) const {
        if (box) box->check(item.checked, true);
        return box;
    }

    FormNotifyGroup* group() const {
        if (!form) return nullptr;
        auto* sibling = dynamic_cast<RadioButtonGUIGlyph*>(
            form->findElement(item.name, ControlType::RadioButton));
        return sibling ? &sibling->group() : nullptr;
    }

    Control valueChooser() const {
        auto chooser = controls.createValueChooser(style, NO_OVERLAYBIT, nullptr);
        if (!chooser) return nullptr;
        chooser->setRange(item.rangeStart, item.rangeEnd);
        chooser->useInts(isWhole(item.rangeStart) && isWhole(item.rangeEnd));
        return chooser;
    }

    Control button(Form_GUICallback::Operation operation, std::string_view defaultLabel) const {
        const auto action = makeRef<Form_GUICallback>(form, operation);
        auto button = controls.createButton(style, NO_OVERLAYBIT, action.get());
        if (button) button->setName(item.value.empty() ? defaultLabel : item.value);
        return button;
    }

    Control optionList() const {
        const bool multiple = item.rows != 0;
        const bool dropDown = item.size <= 1 && !multiple;
        auto list = controls.createOptionButton(style, NO_OVERLAYBIT, nullptr, dropDown);
        if (!list) return nullptr;
        list->setSize(item.size);
        list->useMultipleSelection(multiple);
        return list;
    }
};

void setUp(FormGUIGlyphBase& control, const FormItem& item, Form* form) {
    control.setForm(form);
    if (control.isa() != ControlType::Button) control.setName(item.name);
    control.setInitValue(item.value);
    control.disable(item.disabled);
    control.setErrorMsg(item.errorMessage);
    control.initFinished();
}

}  // namespace

std::unique_ptr<FormItemAtom> makeFormItemAtom(int offset, StyleTree* style, const FormItem& item,
                                               Form* form, const FormGlyphGenerator& controls) {
    if (item.kind == Kind::Hidden && form) form->addAdditionalField(item.name, item.value);

    Control control = ControlMaker{item, style, form, controls}.make();
    if (control) setUp(*control, item, form);

    if (item.kind == Kind::OptionList) {
        return std::make_unique<OptionButtonAtom>(offset, style, std::move(control));
    }
    if (item.kind == Kind::Text && item.rows != FormItem::kSingleLine) {
        return std::make_unique<TextAreaAtom>(offset, style, std::move(control));
    }
    return std::make_unique<FormItemAtom>(offset, style, std::move(control));
}
