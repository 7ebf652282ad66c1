#pragma once

#include <vector>

#include "base/strings/rstring.h"

/// What a `GUIWindow` tells its owner. Anchors travel as their records; positions are offsets into
/// the markup. The owner may give the window another document from inside any of these.
class GUIWindowNotify {
public:
    using Records = std::vector<RString>;

    // Kinds of mouse cursor. All but the first are those of links.
    static constexpr int kTextCursor = -1;
    static constexpr int kAnchorCursor = 0;
    static constexpr int kSeveralAnchorsCursor = 5;

    static int cursorFor(const Records& records) {
        if (records.empty()) return kTextCursor;
        return records.size() == 1 ? kAnchorCursor : kSeveralAnchorsCursor;
    }

    virtual ~GUIWindowNotify() = default;

    /// Anchors have been clicked, or activated with the keyboard.
    virtual void activateAnchor(const Records&) {}

    /// A double click has selected a word.
    virtual void activateSearch(int /*start*/, int /*end*/) {}

    /// Other anchors than before, or none, lie under the mouse. Answers the kind of cursor.
    virtual int aboveAnchor(const Records& records) { return cursorFor(records); }

    /// The mouse has come to another word. `attrs` are `GUIStyle::DisplayFlag`s.
    virtual RString aboveWord(int /*start*/, int /*end*/, int /*attrs*/) { return {}; }

    /// A context menu for the anchors of the selection is wanted at a point.
    virtual void userWantObjectMenu(const Records&, bool /*atMouse*/, int /*x*/, int /*y*/) {}

    /// For the forms inside a document; the window itself does not call it.
    virtual void activateForm(const RString& /*request*/, const RString& /*query*/) {}
};
