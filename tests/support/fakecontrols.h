/*
 * Stands in for the form controls of a real display, so that forms can be laid out, filled in and
 * submitted without a window. The factory hands out fakes whose public fields a test sets, as a
 * user would by typing or clicking, or reads back. A submitted form then passes its contents to
 * the log as one string.
 */
#pragma once

#include <optional>

#include "layout/forms/formglyphgenerator.h"

// The controls of a display layer that shows nothing.

namespace support {

/// 30 wide, 20 above the baseline and 10 below.
template <typename Control>
struct Fake : Control {
    using Control::Control;

    // Keeps the last point alone; an earlier drawing is overwritten.
    void draw(GUICanvas&, GUIPoint point, const GUIRect&) override { drawnAt = point; }
    // The order is left, right, top, bottom, and y grows downwards, so the top at -20 lies above
    // the baseline.
    GUIRect getRectangle(GUICanvas&) override { return {0, 30, -20, 10}; }

    GUIPoint drawnAt{0, 0};
};

struct FakeTextField : Fake<TextFieldGUIGlyph> {
    using Fake::Fake;

    bool getValue(std::vector<std::string>& values) const override {
        // An empty string in `typed` counts as input; the initial value is used when nothing was
        // typed. The value is added even when `valid` is false.
        values.push_back(typed.value_or(initValue()));
        return valid;
    }
    // Leaves `valid` as the test set it.
    void reset() override { typed.reset(); }

    std::optional<std::string> typed;
    bool valid = true;
};

template <typename Control>
struct FakeSwitch : Fake<Control> {
    using Fake<Control>::Fake;

    void check(bool value, bool initial) override {
        // The base class is told as well, since `initial` is not kept here.
        Control::check(value, initial);
        on = value;
    }
    bool checked() const override { return on; }

    bool on = false;
};

struct FakeControls : FormGlyphGenerator {
    std::unique_ptr<TextFieldGUIGlyph> createTextField(StyleTree* style, OverlayAttributes attrs,
                                                       GUIAction* action) const override {
        return std::make_unique<FakeTextField>(style, attrs, action);
    }
    std::unique_ptr<CheckBoxGUIGlyph> createCheckBox(StyleTree* style, OverlayAttributes attrs,
                                                     GUIAction* action) const override {
        return std::make_unique<FakeSwitch<CheckBoxGUIGlyph>>(style, attrs, action);
    }
    std::unique_ptr<RadioButtonGUIGlyph> createRadioButton(StyleTree* style,
                                                           OverlayAttributes attrs,
                                                           GUIAction* action,
                                                           FormNotifyGroup* group) const override {
        // The group goes on to the real base class, which the fake does not replace.
        return std::make_unique<FakeSwitch<RadioButtonGUIGlyph>>(style, attrs, action, group);
    }
    std::unique_ptr<ValueChooserGUIGlyph> createValueChooser(StyleTree* style,
                                                             OverlayAttributes attrs,
                                                             GUIAction* action) const override {
        return std::make_unique<Fake<ValueChooserGUIGlyph>>(style, attrs, action);
    }
    std::unique_ptr<ButtonGUIGlyph> createButton(StyleTree* style, OverlayAttributes attrs,
                                                 GUIAction* action) const override {
        return std::make_unique<Fake<ButtonGUIGlyph>>(style, attrs, action);
    }
};

/// Writes down what is submitted, as "a=1&b=2".
struct SubmissionLog : FormCallbacks {
    void onSubmit(Form& form) override {
        std::vector<FormElementValue> contents;
        // The result is kept apart from the text: `last` is written from whatever fields were
        // given, even when `complete` is false.
        complete = form.getFormContents(contents);
        last.clear();
        for (const FormElementValue& field : contents) {
            // The separator depends on what is already there: "" becomes "a=1", then "a=1&b=2".
            last += (last.empty() ? "" : "&") + field.name + '=' + field.value;
        }
    }
    void onElementError(FormElementBase&) override {}

    std::string last;
    bool complete = false;
};

}  // namespace support
