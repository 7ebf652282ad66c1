#pragma once

#include <memory>
#include <string>

class Form;
class FormGlyphGenerator;
class FormItemAtom;
class StyleTree;

/// What a style sheet says about one item of a form.
struct FormItem {
    /// Any other number gives an item without a control.
    enum class Kind {
        Text,
        Password,
        CheckBox,
        RadioButton,
        Range,
        Hidden,  ///< Outside a form, the same as `Submit`.
        Submit,
        Image,  ///< Its picture is requested, but it has no control.
        Reset,
        OptionList,
    };

    /// As `rows`: a text field that is no text area.
    static constexpr int kSingleLine = -1;

    Kind kind = Kind::Text;
    std::string name{};
    std::string value{};
    bool disabled = false;
    std::string errorMessage{};
    bool checked = false;
    int size = 0;
    float rangeEnd = 0;
    float rangeStart = 0;
    std::string imageName{};
    int rows = 0;  ///< For an option list, anything but 0 allows several choices.
    std::string imageParameters{};
};

/// The atom for an item. Its control, if `controls` makes one, joins the form, which may be null.
std::unique_ptr<FormItemAtom> makeFormItemAtom(int offset, StyleTree* style, const FormItem& item,
                                               Form* form, const FormGlyphGenerator& controls);
