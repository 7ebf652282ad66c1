#pragma once

#include <string>
#include <string_view>

#include "markup/events/actionevent.h"

// The actions that switch styles. A name is that of a style in the sheet, of a special font, or a
// colour such as "ff 00 00". Any other name has no effect.

struct StartStyleEvent final : ActionEvent {
    StartStyleEvent(int offset, std::string_view name) : ActionEvent(offset), name(name) {}
    bool execute(API& api, StyleSheet& sheet) override;

    std::string name;
};

struct EndStyleEvent final : ActionEvent {
    EndStyleEvent(int offset, std::string_view name) : ActionEvent(offset), name(name) {}
    bool execute(API& api, StyleSheet& sheet) override;

    std::string name;
};

/// Gives the active styles to the open atom, if that is still empty.
struct UpdateAtomStyleEvent final : ActionEvent {
    using ActionEvent::ActionEvent;
    bool execute(API& api, StyleSheet& sheet) override;
};
