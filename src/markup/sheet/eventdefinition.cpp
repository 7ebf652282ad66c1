/*
 * Links tags to the actions a style sheet defines for them. `read` parses an event and copies its
 * actions from the known ones. To look up a tag, the table builds each key that could match it and
 * searches for these one by one, so the order of the keys is the order of the matches.
 * `getActions` then expands the parameters on copies, and the definition stays as written for the
 * next tag.
 */
#include "markup/sheet/eventdefinition.h"

#include <algorithm>

#include "base/util/ascii.h"
#include "markup/events/tagevent.h"
#include "markup/sheet/littleparser.h"
#include "markup/sheet/preprocessor.h"

namespace {

using Keys = std::vector<EventDefinitionKey>;

// `P|ALIGN|LEFT` has three parts, `P||` a tag alone. Both bars are required; a third one belongs
// to the value.
std::optional<EventDefinitionKey> splitKey(const std::string& text) {
    const std::size_t first = text.find('|');
    if (first == std::string::npos) return std::nullopt;
    const std::size_t second = text.find('|', first + 1);
    if (second == std::string::npos) return std::nullopt;
    return EventDefinitionKey{text.substr(0, first), text.substr(first + 1, second - first - 1),
                              text.substr(second + 1)};
}

/// From the general to the particular.
Keys keysOf(const TagAttr& attr, const std::string& anyTag, const std::string& tag) {
    // For `align=left` in P, with ALIGN and P as the names: ALIGN on any tag, the same with LEFT,
    // then ALIGN on P, and that with LEFT. Without a value, two keys remain.
    Keys keys;
    for (const std::string& name : {anyTag, tag}) {
        keys.push_back({name, attr.name});
        if (!attr.value.empty()) keys.push_back({name, attr.name, ascii::uppered(attr.value)});
    }
    return keys;
}

Keys startTagKeys(const TagEvent& tag) {
    Keys keys{{tag.name()}};
    for (const TagAttr& attr : tag.attrs()) {
        const Keys more = keysOf(attr, "", tag.name());
        keys.insert(keys.end(), more.begin(), more.end());
    }
    return keys;
}

Keys endTagKeys(const TagEvent& tag) {
    Keys keys;
    for (const TagAttr& attr : tag.attrs()) {
        const Keys more = keysOf(attr, std::string(TagEvent::getEndTagPrefix()), tag.name());
        // Reverses the keys within one attribute; the attributes themselves keep their order, as
        // in a start tag.
        keys.insert(keys.end(), more.rbegin(), more.rend());
    }
    keys.push_back({tag.name()});
    return keys;
}

}  // namespace

bool EventDefinition::removeAction(std::string_view name) {
    const auto found = std::ranges::find(actions_, name, &ActionDefinition::name);
    if (found == actions_.end()) return false;
    actions_.erase(found);
    return true;
}

void EventDefinition::getActions(const PreProcessor& preprocessor,
                                 std::vector<ActionDefinition>& actions) const {
    for (const ActionDefinition& written : actions_) {
        ActionDefinition& action = actions.emplace_back(written);
        for (int index = 0; index < ActionDefinition::kMaxParameters; ++index) {
            // Fresh for each parameter, because `processLine` leaves its output untouched when the
            // input is empty.
            std::string expanded;
            preprocessor.processLine(written.parameters()[index], expanded,
                                     PreProcessor::Substitution::Both, true);
            action.setParameter(index, expanded);
        }
    }
}

bool EventDefinition::read(LittleParser& parser, const ActionDefinitionTable& known) {
    const std::optional<std::string> word = parser.getWord();
    if (!word) return false;
    const std::optional<EventDefinitionKey> key = splitKey(*word);
    if (!key) {
        // Not an event: the word goes back, so the caller can read it as something else.
        parser.putBack(*word);
        return false;
    }
    key_ = *key;

    if (!parser.skipToDelimiter("{")) return false;
    do {
        const std::optional<std::string> name = parser.getWord();
        // An unknown name is passed over silently, and so is an empty place, as in `{}`. The end
        // of the input closes the block like a "}".
        const auto action = name ? known.find(*name) : known.end();
        if (action != known.end()) addAction(action->second);
    } while (parser.skipToDelimiter(",}") == ',');
    return true;
}

std::vector<const EventDefinition*> EventDefinitionTable::getEventDefinitions(
    const TagEvent& tag) const {
    const bool isEndTag = tag.name().starts_with(TagEvent::getEndTagPrefix());
    std::vector<const EventDefinition*> matches;
    for (const EventDefinitionKey& key : isEndTag ? endTagKeys(tag) : startTagKeys(tag)) {
        const auto event = events_.find(key);
        // The pointers lead into the map: they hold as long as the table does, and show the new
        // content if `add` replaces the event.
        if (event != events_.end()) matches.push_back(&event->second);
    }
    return matches;
}
