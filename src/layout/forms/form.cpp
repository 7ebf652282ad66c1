#include "layout/forms/form.h"

void Form::appendElement(FormElementBase& element) {
    element.setFormElementNumber(elementCount_++);
    elements_.push_back(&element);
}

void Form::removeElement(const FormElementBase& element) {
    std::erase(elements_, &element);
}

FormElementBase* Form::findElement(std::string_view name, std::optional<ControlType> type) const {
    for (FormElementBase* element : elements_) {
        if (element->getName() == name && (!type || element->isa() == *type)) return element;
    }
    return nullptr;
}

void Form::addAdditionalField(std::string_view name, std::string_view value) {
    if (name.empty()) return;
    additionalFields_.push_back({std::string(name), std::string(value), elementCount_++});
}

void Form::removeAdditionalField(std::string_view name) {
    std::erase_if(additionalFields_, [name](const auto& field) { return field.name == name; });
}

bool Form::getFormContents(std::vector<FormElementValue>& contents) const {
    bool complete = true;
    auto hidden = additionalFields_.begin();
    for (const FormElementBase* element : elements_) {
        const int number = element->getFormElementNumber();
        while (hidden != additionalFields_.end() && hidden->number < number) {
            contents.push_back(*hidden++);
        }
        if (element->isa() == ControlType::Button) continue;

        std::vector<std::string> values;
        complete &= element->getValue(values);
        for (std::string& value : values) {
            contents.push_back({element->getName(), std::move(value), number});
        }
    }
    contents.insert(contents.end(), hidden, additionalFields_.end());
    return complete;
}

void Form::reset() {
    for (FormElementBase* element : elements_) {
        element->reset();
    }
}

void Form::submit() {
    if (callbacks_) callbacks_->onSubmit(*this);
}

void Form::elementError(FormElementBase& element) {
    if (callbacks_) callbacks_->onElementError(element);
}
