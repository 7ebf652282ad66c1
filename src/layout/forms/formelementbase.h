#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "view/refcounted.h"

class Form;

enum class ControlType {
    TextField = 0,
    CheckBox = 1,
    RadioButton = 2,
    ValueChooser = 3,
    Button = 6,
    OptionList = 7,
};

/// What a form knows of a control. An element leaves its form when it is destroyed.
class FormElementBase {
public:
    /// Holds the form, which may be null, but joins it only with `setForm`.
    explicit FormElementBase(Form* form = nullptr, std::string_view name = {},
                             std::string_view value = {});
    FormElementBase(const FormElementBase&) = delete;
    FormElementBase& operator=(const FormElementBase&) = delete;
    virtual ~FormElementBase();

    virtual ControlType isa() const = 0;

    /// Leaves the present form, and joins the given one as its last element. It may be null.
    void setForm(Form* form);
    Form* getForm() const { return form_.get(); }

    /// The element's place in the submitted data; 0 until it joins a form.
    int getFormElementNumber() const { return formElementNumber_; }
    void setFormElementNumber(int number) { formElementNumber_ = number; }

    const std::string& getName() const { return name_; }
    virtual void setName(std::string_view name) { name_ = name; }

    /// What the user is told when the value is rejected.
    const std::string& getErrorMsg() const { return errorMsg_; }
    virtual void setErrorMsg(std::string_view message) { errorMsg_ = message; }

    bool disabled() const { return disabled_; }
    virtual void disable(bool disabled) { disabled_ = disabled; }

    const std::string& initValue() const { return value_; }
    virtual void setInitValue(std::string_view value) { value_ = value; }

    /// Appends what is to be submitted under the element's name; by default the initial value.
    virtual bool getValue(std::vector<std::string>& values) const;

    /// Returns to the initial state.
    virtual void reset() {}

    /// Called once the control has been given all its settings.
    virtual void initFinished() {}

private:
    RefPtr<Form> form_;
    int formElementNumber_ = 0;
    std::string name_;
    std::string value_;
    std::string errorMsg_;
    bool disabled_ = false;
};
