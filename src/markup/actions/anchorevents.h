#pragma once

#include <string>
#include <string_view>

#include "markup/events/actionevent.h"

// The actions that make attribute records. Each covers the markup from its offset to `endOffset`.

/// A link. It follows the text that it covers, so its offset lies before those of earlier events.
struct AddAnchorEvent final : ActionEvent {
    AddAnchorEvent(int offset, int endOffset, bool infoOnly)
        : ActionEvent(offset), endOffset(endOffset), infoOnly(infoOnly) {}
    bool execute(API& api, StyleSheet& sheet) override;

    int endOffset;
    bool infoOnly;
};

/// An inline picture; with a sound name, also the link that plays the sound. Refused when one of
/// the texts holds a control byte, since a line feed would add lines to the records.
struct CreatePictureEvent final : ActionEvent {
    CreatePictureEvent(int offset, int endOffset, std::string_view picture, std::string_view sound,
                       std::string_view parameters)
        : ActionEvent(offset),
          endOffset(endOffset),
          picture(picture),
          sound(sound),
          parameters(parameters) {}
    bool execute(API& api, StyleSheet& sheet) override;

    int endOffset;
    std::string picture;
    std::string sound;
    std::string parameters;
};
