// The entries of the search options' field string.

#include <algorithm>

#include "base/util/numbers.h"
#include "config/options/optionssearch.h"

namespace {

constexpr char kSeparator = '\x95';

}  // namespace

bool COptionsSearch::clearAllFieldOptions() {
    fieldString_.clear();
    fieldTitle_.clear();
    return setFieldSearch(false);
}

bool COptionsSearch::getFieldPos(std::string_view name, std::size_t& start,
                                 std::size_t& length) const {
    const std::string head = std::string(name) + '=';
    if (const auto separator = fieldString_.find(kSeparator + head);
        separator != std::string::npos) {
        start = separator + 1;
    } else if (fieldString_.starts_with(head)) {
        start = 0;
    } else {
        return false;
    }
    length =
        std::min(fieldString_.find(kSeparator, start + head.size()), fieldString_.size()) - start;
    return true;
}

bool COptionsSearch::isFieldAvailable(std::string_view name) const {
    std::size_t start = 0;
    std::size_t length = 0;
    return getFieldPos(name, start, length);
}

std::string COptionsSearch::getFieldValue(std::string_view name) const {
    std::size_t start = 0;
    std::size_t length = 0;
    if (!getFieldPos(name, start, length)) return {};
    const std::size_t headLength = name.size() + 1;
    return fieldString_.substr(start + headLength, length - headLength);
}

int COptionsSearch::getFieldNumValue(std::string_view name) const {
    return leadingInt(getFieldValue(name));
}

void COptionsSearch::setFieldValue(std::string_view name, std::string_view value) {
    // Built first, as the arguments may lie in the field string.
    const std::string entry = std::string(name) + '=' + std::string(value);
    removeField(name);
    if (!fieldString_.empty()) fieldString_ += kSeparator;
    fieldString_ += entry;
}

void COptionsSearch::setFieldNumValue(std::string_view name, int value) {
    setFieldValue(name, std::to_string(value));
}

void COptionsSearch::removeField(std::string_view name) {
    std::size_t start = 0;
    std::size_t length = 0;
    if (!getFieldPos(name, start, length)) return;
    // One separator goes with the entry: the one before it, or for the first entry the one behind.
    fieldString_.erase(start > 0 ? start - 1 : 0, length + 1);
}
