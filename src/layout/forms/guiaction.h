#pragma once

#include "layout/forms/form.h"

/// What a control sets off when it is pressed or changed.
class GUIAction : public RefCounted {
public:
    virtual void doIt() {}
};

/// Submits or resets a form.
class Form_GUICallback final : public GUIAction {
public:
    using Operation = void (Form::*)();

    /// The form is not held, since the button does that. Without one, nothing happens.
    Form_GUICallback(Form* form, Operation operation) : form_(form), operation_(operation) {}

    void doIt() override {
        // The answer to a form may replace the page with its last control.
        if (const RefPtr<Form> form = form_) ((*form).*operation_)();
    }

private:
    Form* form_;
    Operation operation_;
};
