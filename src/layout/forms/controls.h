#pragma once

#include "layout/forms/formnotifygroup.h"
#include "layout/forms/guiaction.h"
#include "layout/forms/option.h"
#include "view/glyphs/areaguiglyph.h"
#include "view/glyphs/eventreceiverbase.h"

// The controls of a form. All are abstract: a display layer draws and measures them, keeps what
// the user has typed or chosen, and overrides the operations that depend on that.

class FormGUIGlyphBase : public FormElementBase, public AreaGUIGlyph, public EventReceiverBase {
public:
    FormGUIGlyphBase(StyleTree* style, OverlayAttributes attrs) : AreaGUIGlyph(style, attrs) {}

    /// `clip` is relative to `point`.
    virtual void draw(GUICanvas& canvas, GUIPoint point, const GUIRect& clip) = 0;
    virtual GUIRect getRectangle(GUICanvas& canvas) = 0;
};

/// A control whose value the user can change.
class ValueContainerGUIGlyph : public FormGUIGlyphBase {
public:
    /// `action` runs after every change, and may be null.
    ValueContainerGUIGlyph(StyleTree* style, OverlayAttributes attrs, GUIAction* action)
        : FormGUIGlyphBase(style, attrs), action_(action) {}

    void setCallbacks(GUIAction* action) { action_ = action; }
    virtual void valueChanged();

private:
    RefPtr<GUIAction> action_;
};

class TextFieldGUIGlyph : public ValueContainerGUIGlyph {
public:
    using ValueContainerGUIGlyph::ValueContainerGUIGlyph;

    ControlType isa() const override { return ControlType::TextField; }

    /// In characters and rows.
    virtual void setSize(GUISize) {}

    /// Hides what is typed.
    virtual void invisible(bool) {}
};

class CheckBoxGUIGlyph : public ValueContainerGUIGlyph {
public:
    using ValueContainerGUIGlyph::ValueContainerGUIGlyph;

    ControlType isa() const override { return ControlType::CheckBox; }

    /// With `initial`, this is also the state that `reset` returns to.
    virtual void check(bool on, bool initial);
    virtual bool checked() const { return true; }

    /// Gives its value only while it is checked.
    bool getValue(std::vector<std::string>& values) const override;
    void reset() override { check(initiallyChecked_, false); }

private:
    bool initiallyChecked_ = false;
};

class RadioButtonGUIGlyph : public FormNotifyGroupMember, public CheckBoxGUIGlyph {
public:
    /// Joins the group, or without one starts a new one.
    RadioButtonGUIGlyph(StyleTree* style, OverlayAttributes attrs, GUIAction* action,
                        FormNotifyGroup* group);
    ~RadioButtonGUIGlyph() override;

    FormNotifyGroup& group() const { return *group_; }

    ControlType isa() const override { return ControlType::RadioButton; }
    void memberChangedValue(FormElementBase& changed) override { check(&changed == this, false); }
    void reset() override;

private:
    RefPtr<FormNotifyGroup> group_;
};

/// Picks a number from a range.
class ValueChooserGUIGlyph : public ValueContainerGUIGlyph {
public:
    using ValueContainerGUIGlyph::ValueContainerGUIGlyph;

    ControlType isa() const override { return ControlType::ValueChooser; }

    virtual void useInts(bool whole) { useInts_ = whole; }
    virtual void setRange(float, float) {}

    void setInitValue(std::string_view value) override;

    /// A fixed number, until a display layer knows better.
    bool getValue(std::vector<std::string>& values) const override;

private:
    bool useInts_ = true;
};

/// Its name is its label.
class ButtonGUIGlyph : public FormGUIGlyphBase {
public:
    ButtonGUIGlyph(StyleTree* style, OverlayAttributes attrs, GUIAction* action)
        : FormGUIGlyphBase(style, attrs), action_(action) {}

    ControlType isa() const override { return ControlType::Button; }

    /// To be run when the button is pressed; may be null.
    const RefPtr<GUIAction>& action() const { return action_; }
    void setAction(GUIAction* action) { action_ = action; }

private:
    RefPtr<GUIAction> action_;
};

/// A list of options.
class OptionButtonGUIGlyph : public ValueContainerGUIGlyph {
public:
    using ValueContainerGUIGlyph::ValueContainerGUIGlyph;

    ControlType isa() const override { return ControlType::OptionList; }

    bool multipleSelection() const { return multipleSelection_; }
    virtual void useMultipleSelection(bool multiple) { multipleSelection_ = multiple; }

    const std::vector<Option>& options() const { return options_; }
    int optionCount() const { return static_cast<int>(options_.size()); }
    virtual void appendOption(const Option& option) { options_.push_back(option); }
    virtual void selectOption(int /*index*/, bool /*selected*/) {}

    /// In visible rows.
    virtual void setSize(int) {}

    void setInitValue(std::string_view) override {}
    bool getValue(std::vector<std::string>&) const override { return true; }
    void reset() override;

private:
    std::vector<Option> options_;
    bool multipleSelection_ = false;
};
