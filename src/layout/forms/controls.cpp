/*
 * Implements the parts of form controls that need no display: running actions, restoring initial
 * states and collecting values.
 */
#include "layout/forms/controls.h"

#include "base/util/numbers.h"

namespace {

constexpr int kDefaultWholeValue = 50;
constexpr double kDefaultFractionalValue = 70.5;

}  // namespace

void ValueContainerGUIGlyph::valueChanged() {
    // The local reference keeps the action alive while it runs, even if it replaces the control's
    // action.
    if (const RefPtr<GUIAction> action = action_) action->doIt();
}

void CheckBoxGUIGlyph::check(bool on, bool initial) {
    if (initial) initiallyChecked_ = on;
}

bool CheckBoxGUIGlyph::getValue(std::vector<std::string>& values) const {
    // An unchecked box adds no value but still reports true.
    return !checked() || FormElementBase::getValue(values);
}

RadioButtonGUIGlyph::RadioButtonGUIGlyph(StyleTree* style, OverlayAttributes attrs,
                                         GUIAction* action, FormNotifyGroup* group)
    : CheckBoxGUIGlyph(style, attrs, action),
      group_(group ? RefPtr(group) : makeRef<FormNotifyGroup>()) {
    group_->join(*this);
}

RadioButtonGUIGlyph::~RadioButtonGUIGlyph() {
    // The group must not keep a member that no longer exists.
    group_->leave(*this);
}

void RadioButtonGUIGlyph::reset() {
    CheckBoxGUIGlyph::reset();
    // Only a checked button notifies the group, since the notification makes the sender the
    // checked one.
    if (checked()) group_->notifyGroupMembers(*this);
}

void ValueChooserGUIGlyph::setInitValue(std::string_view value) {
    FormElementBase::setInitValue(value);
    // The value must be stored first, so that the reset can work from it.
    reset();
}

bool ValueChooserGUIGlyph::getValue(std::vector<std::string>& values) const {
    values.push_back(useInts_ ? std::to_string(kDefaultWholeValue)
                              : fixedPoint(kDefaultFractionalValue));
    return true;
}

void OptionButtonGUIGlyph::reset() {
    for (int index = 0; index < optionCount(); ++index) {
        selectOption(index, options_[index].selected);
    }
}
