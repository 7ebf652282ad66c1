#pragma once

#include <compare>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "markup/sheet/actiondefinition.h"

class PreProcessor;
class TagEvent;

/// Which tags an event is for. An empty part matches anything; for the tag of end tags, "~" does.
struct EventDefinitionKey {
    std::string tag;
    std::string attribute{};
    std::string value{};  ///< Matches only when it is written in upper case.

    auto operator<=>(const EventDefinitionKey&) const = default;
};

/// The actions that a tag sets off.
class EventDefinition {
public:
    const EventDefinitionKey& key() const { return key_; }

    void addAction(const ActionDefinition& action) { actions_.push_back(action); }

    /// Removes the first of that name; false when there is none.
    bool removeAction(std::string_view name);

    /// Appends the actions, with their parameters expanded and cleaned up.
    void getActions(const PreProcessor& preprocessor, std::vector<ActionDefinition>& actions) const;

    /// Reads `tag|attribute|value { action, ... }`, and copies those actions that are known.
    bool read(LittleParser& parser, const ActionDefinitionTable& known);

private:
    EventDefinitionKey key_;
    std::vector<ActionDefinition> actions_;
};

class EventDefinitionTable {
public:
    /// Replaces an event with the same key.
    void add(const EventDefinition& event) { events_[event.key()] = event; }

    /// The events that match: for a start tag from the general to the particular, for an end tag
    /// the other way round.
    std::vector<const EventDefinition*> getEventDefinitions(const TagEvent& tag) const;

private:
    std::map<EventDefinitionKey, EventDefinition> events_;
};
