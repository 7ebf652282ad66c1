#pragma once

#include "markup/events/eventbase.h"

class API;
class StyleSheet;

/// An event that knows by itself what to ask of the generator.
class ActionEvent : public EventBase {
public:
    explicit ActionEvent(int offset) : EventBase(offset) {}

    EventType getType() const final { return EventType::Action; }

    /// False when the action could not be carried out.
    virtual bool execute(API& api, StyleSheet& sheet) = 0;
};
