#include "markup/variablelist.h"

#include <algorithm>

#include "markup/sheet/namevalueblock.h"

bool VariableList::addVariable(std::string_view name, std::string_view value, bool flag) {
    byName_[std::string(name)] =
        variables_.insert(variables_.end(), std::make_unique<Variable>(name, value, flag));
    return true;
}

bool VariableList::addVariable(const Variable& variable) {
    return addVariable(variable.name(), variable.value(), variable.flag());
}

Variable* VariableList::getVariable(std::string_view name) {
    const auto entry = byName_.find(name);
    return entry == byName_.end() ? nullptr : entry->second->get();
}

const Variable* VariableList::getVariable(std::string_view name) const {
    const auto entry = byName_.find(name);
    return entry == byName_.end() ? nullptr : entry->second->get();
}

bool VariableList::removeVariable(std::string_view name) {
    const auto entry = byName_.find(name);
    if (entry == byName_.end()) return false;
    variables_.erase(entry->second);
    byName_.erase(entry);
    return true;
}

std::unique_ptr<Variable> VariableList::removeVariable(const Variable* variable) {
    const auto place =
        std::find_if(variables_.begin(), variables_.end(),
                     [variable](const auto& held) { return held.get() == variable; });
    if (place == variables_.end()) return nullptr;

    std::unique_ptr<Variable> removed = std::move(*place);
    byName_.erase(removed->name());
    variables_.erase(place);
    return removed;
}

void VariableList::free() {
    byName_.clear();
    variables_.clear();
}

bool VariableList::read(LittleParser& parser, bool flag) {
    return readNameValueBlock(parser, [&](const NameValuePair& pair) {
        if (pair.value) addVariable(pair.name, *pair.value, flag);
    });
}

bool VariableListItr::selects(const Variable& variable) const {
    return type_ == ItrType::All ||
           type_ == (variable.flag() ? ItrType::Flagged : ItrType::Unflagged);
}

Variable* VariableListItr::next() {
    current_ = current_ == variables_.end() ? variables_.begin() : std::next(current_);
    for (; current_ != variables_.end(); ++current_) {
        if (selects(**current_)) return current_->get();
    }
    return nullptr;
}

Variable* VariableListItr::prev() {
    while (current_ != variables_.begin()) {
        if (selects(**--current_)) return current_->get();
    }
    current_ = variables_.end();
    return nullptr;
}
