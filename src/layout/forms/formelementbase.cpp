#include "layout/forms/formelementbase.h"

#include "layout/forms/form.h"

FormElementBase::FormElementBase(Form* form, std::string_view name, std::string_view value)
    : form_(form), name_(name), value_(value) {}

FormElementBase::~FormElementBase() {
    setForm(nullptr);
}

void FormElementBase::setForm(Form* form) {
    if (form_) form_->removeElement(*this);
    form_ = form;
    if (form_) form_->appendElement(*this);
}

bool FormElementBase::getValue(std::vector<std::string>& values) const {
    values.push_back(value_);
    return true;
}
