/*
 * Fills an action from its block in a style sheet: `readNamedBlock` stores the name and calls back
 * for each pair, which sets a parameter or the function.
 */
#include "markup/sheet/actiondefinition.h"

#include "base/util/ascii.h"
#include "base/util/numbers.h"
#include "markup/sheet/namevalueblock.h"

namespace {

// A name counts by its beginning.
constexpr std::string_view kParameterKey = "PARAM";
constexpr std::string_view kFunctionKey = "FUNCT";

ActionID functionOf(std::string_view text) {
    // A number outside 0 to 36 becomes `None`; 27 and 28 pass, though they have no enumerator.
    const auto id = static_cast<ActionID>(leadingInt(text));
    return id < ActionID::None || id > ActionID::Last ? ActionID::None : id;
}

}  // namespace

int ActionDefinition::parameterCount() const {
    int count = kMaxParameters;
    // Gaps count: with parameters 0 and 2 set, the result is 3.
    while (count > 0 && parameters_[count - 1].empty()) {
        --count;
    }
    return count;
}

void ActionDefinition::setParameter(int index, std::string_view text) {
    if (index >= 0 && index < kMaxParameters) parameters_[index] = text;
}

bool ActionDefinition::read(LittleParser& parser) {
    return readNamedBlock(parser, name_, [this](const NameValuePair& pair) {
        const std::string value = pair.value.value_or("");
        if (ascii::startsWithIgnoringCase(pair.name, kParameterKey)) {
            // `PARAM2` gives index 2. Parameters that the block does not name keep what they held.
            setParameter(leadingInt(pair.name.substr(kParameterKey.size())), value);
        } else if (ascii::startsWithIgnoringCase(pair.name, kFunctionKey)) {
            function_ = functionOf(value);
        }
    });
}
