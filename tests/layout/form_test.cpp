/*
 * Builds forms out of item descriptions and compares what they submit with one expected string of
 * name and value pairs. The fixture turns each item into an atom, visible controls stay alive in a
 * list, and submitting the form leaves its result in the log. The string follows the order in
 * which the elements joined the form, so the order of calls within a test is part of what it
 * checks. The last test works without a form and measures, draws and marks a single item.
 */
#include "handbuiltpage.h"
#include "layout/forms/formitem.h"
#include "layout/forms/formitematom.h"
#include "support/fakecontrols.h"

namespace {

using Kind = FormItem::Kind;
using support::FakeTextField;

class Forms : public HandBuiltPage {
protected:
    // The atom stays in items, so the returned reference holds until that entry is reset or the
    // list is cleared. Casting to a reference throws std::bad_cast when the item received another
    // kind of control.
    template <typename Control = FormGUIGlyphBase>
    Control& add(const FormItem& item) {
        items.push_back(makeFormItemAtom(0, &plain, item, form.get(), support::FakeControls()));
        return dynamic_cast<Control&>(*items.back()->control());
    }

    // The atom is a temporary that dies within the statement, so a value that is submitted later
    // must be kept by the form itself.
    void hide(const char* name, const char* value) {
        const FormItem item{.kind = Kind::Hidden, .name = name, .value = value};
        EXPECT_FALSE(
            makeFormItemAtom(0, &plain, item, form.get(), support::FakeControls())->control());
    }

    std::string submitted() {
        form->submit();
        return log.last;
    }

    // Declared before the form, which receives its address, so that it is destroyed after the
    // form.
    support::SubmissionLog log;
    RefPtr<Form> form = makeRef<Form>("to", Form::Method::Post, Form::Encoding{}, &log);
    std::vector<std::unique_ptr<FormItemAtom>> items;
};

TEST_F(Forms, SubmitControlsAndHiddenFieldsInOrderAndReset) {
    hide("first", "1");
    auto& text = add<FakeTextField>({.name = "size", .value = "big"});
    hide("", "nameless");
    hide("middle", "2");
    auto& box = add<CheckBoxGUIGlyph>({.kind = Kind::CheckBox, .name = "box", .value = "on"});
    add({.kind = Kind::RadioButton, .name = "size", .value = "S", .checked = true});
    auto& large =
        add<RadioButtonGUIGlyph>({.kind = Kind::RadioButton, .name = "size", .value = "L"});
    auto& submit = add<ButtonGUIGlyph>({.kind = Kind::Submit, .name = "unused"});
    auto& reset = add<ButtonGUIGlyph>({.kind = Kind::Reset, .value = "Clear"});
    add({.kind = Kind::Range, .name = "whole", .rangeEnd = 100});
    add({.kind = Kind::Range, .name = "part", .rangeEnd = 0.5});
    hide("last", "3");
    EXPECT_EQ(submit.getName(), "Submit");
    EXPECT_EQ(reset.getName(), "Clear");

    text.typed = "";
    box.check(true, false);
    // Naming L as the chosen button unchecks S, so the group sends only size=L. The emptied text
    // field shares the name and still sends its own size= at its earlier place.
    large.group().notifyGroupMembers(large);
    submit.action()->doIt();
    EXPECT_EQ(log.last, "first=1&size=&middle=2&box=on&size=L&whole=50&part=70.500000&last=3");

    reset.action()->doIt();
    form->removeAdditionalField("middle");
    // The reset brings back the text "big" and the button S and unchecks the box, which then sends
    // nothing at all.
    EXPECT_EQ(submitted(), "first=1&size=big&size=S&whole=50&part=70.500000&last=3");
    EXPECT_TRUE(log.complete);

    text.valid = false;
    form->submit();
    EXPECT_FALSE(log.complete) << "a later element must not hide the failure";
}

TEST_F(Forms, ElementsComeAndGo) {
    auto& first = add({.name = "a"});
    add({.kind = Kind::RadioButton, .name = "r", .value = "gone", .checked = true});
    add({.kind = Kind::RadioButton, .name = "r", .value = "stays", .checked = true});
    // Destroys a checked button while its group lives on; the following reset must no longer reach
    // it.
    items[1].reset();
    form->reset();
    // Setting the same form again moves the element to the end, which is why a= follows r=stays.
    first.setForm(form.get());
    EXPECT_EQ(submitted(), "r=stays&a=");

    struct Element : FormElementBase {
        using FormElementBase::FormElementBase;
        ControlType isa() const override { return ControlType::TextField; }
    };
    std::make_unique<Element>(form.get(), "never joined").reset();
    EXPECT_EQ(submitted(), "r=stays&a=");

    Element onlyHolder(form.get(), "last", "1");
    items.clear();
    form = nullptr;
    // By now the element holds the only reference to the form. Handing it the form it already has
    // must not release that reference before the new one is taken.
    onlyHolder.setForm(onlyHolder.getForm());
    onlyHolder.getForm()->submit();
    EXPECT_EQ(log.last, "last=1");
}

TEST_F(Forms, AHiddenFieldOutsideAFormIsAButtonThatDoesNothing) {
    form = nullptr;
    auto& button = add<ButtonGUIGlyph>({.kind = Kind::Hidden, .name = "n", .value = "Go"});
    EXPECT_EQ(button.getName(), "Go");
    button.action()->doIt();
}

TEST_F(Forms, AnItemPlacesItsControlAsItsStyleSays) {
    const std::pair<VAlignType, int> shifts[] = {{VAlignType::Base, 0},
                                                 {VAlignType::Top, -26},
                                                 {VAlignType::Bottom, -6},
                                                 {VAlignType::Middle, -5}};
    for (const auto& [alignment, shift] : shifts) {
        StyleTree* style = styled([&](StyleAttrs& attrs) { attrs.alignment.vertical = alignment; });
        FormItemAtom item(7, style, nullptr);
        item.setFinished(9);
        EXPECT_EQ(item.getBreakPos(canvas, {0, 0, 0, 0}).fit, Fit::Fits);

        auto field = std::make_unique<FakeTextField>(style, NO_OVERLAYBIT, nullptr);
        // The reference survives the move below, because only the pointer changes hands and the
        // field stays where it is.
        const GUIPoint& drawnAt = field->drawnAt;
        item.setGlyph(std::move(field));
        EXPECT_EQ(item.getBreakPos(canvas, {0, 20, 0, 30}).fit, Fit::TooWide);
        // The field is 30 wide and 30 high. With both extents too small, the height is reported
        // rather than the width.
        EXPECT_EQ(item.getBreakPos(canvas, {0, 20, 0, 29}).fit, Fit::TooHigh);
        // The shift moves both edges of the control's own extent, -20 to 10. For Bottom, -6 gives
        // -26 to 4.
        EXPECT_EQ(item.getDrawRectangle(canvas), (GUIRect{0, 30, shift - 20, shift + 10}));
        item.draw(canvas, {5, 100}, {0, 30, -20, 10});
        EXPECT_EQ(drawnAt, (GUIPoint{5, 100 + shift}));

        // The item covers positions 7 to 9, so a range from 10 misses it, while one that ends at 7
        // still touches it.
        EXPECT_FALSE(item.addAtomAttrs(FOUND_OVERLAYBIT, 10, 12));
        EXPECT_TRUE(item.addAtomAttrs(SELECTED_OVERLAYATTRS, 0, 7));
        EXPECT_EQ(item.control()->attrs(), SELECTED_OVERLAYATTRS);
    }
}

}  // namespace
