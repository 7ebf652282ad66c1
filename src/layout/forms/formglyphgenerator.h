#pragma once

#include <memory>

#include "layout/forms/controls.h"

/// Makes the controls of a display layer. This base has none, and answers null. The action and the
/// group may be null.
class FormGlyphGenerator {
public:
    virtual ~FormGlyphGenerator() = default;

    virtual std::unique_ptr<TextFieldGUIGlyph> createTextField(StyleTree*, OverlayAttributes,
                                                               GUIAction*) const {
        return nullptr;
    }
    virtual std::unique_ptr<CheckBoxGUIGlyph> createCheckBox(StyleTree*, OverlayAttributes,
                                                             GUIAction*) const {
        return nullptr;
    }
    virtual std::unique_ptr<RadioButtonGUIGlyph> createRadioButton(StyleTree*, OverlayAttributes,
                                                                   GUIAction*,
                                                                   FormNotifyGroup*) const {
        return nullptr;
    }
    virtual std::unique_ptr<ValueChooserGUIGlyph> createValueChooser(StyleTree*, OverlayAttributes,
                                                                     GUIAction*) const {
        return nullptr;
    }
    virtual std::unique_ptr<ButtonGUIGlyph> createButton(StyleTree*, OverlayAttributes,
                                                         GUIAction*) const {
        return nullptr;
    }
    virtual std::unique_ptr<OptionButtonGUIGlyph> createOptionButton(StyleTree*, OverlayAttributes,
                                                                     GUIAction*,
                                                                     bool /*dropDown*/) const {
        return nullptr;
    }
};
