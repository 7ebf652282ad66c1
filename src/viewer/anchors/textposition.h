#pragma once

#include <algorithm>
#include <string>

class ObjectPtr;
class TolvaneViewerContainer;

/// The places in an entry to which an annotation could be attached, and the one that is chosen.
/// A negative offset stands for a place that there is not.
class TextPosition {
public:
    enum class TP {
        Cursor = 0,
        Range = 1,   ///< The selection.
        Window = 2,  ///< The first visible character.
        All = 3,     ///< The entry as a whole.
    };

    /// The caret at the start.
    TextPosition() = default;

    /// Chooses the default type. The ends of the selection may come in either order.
    TextPosition(int selectionStart, int selectionEnd, int windowStart);

    /// The place of an existing annotation.
    explicit TextPosition(const ObjectPtr& anchor);

    TP getPositionType() const { return type_; }
    void setPositionType(TP type) { type_ = type; }
    bool availableType(TP type) const;

    /// Chooses the first available of range, cursor, window and all.
    void setDefaultType();

    int selStart() const { return std::min(selectionStart_, selectionEnd_); }
    int selEnd() const { return std::max(selectionStart_, selectionEnd_); }
    int windowStart() const { return windowStart_; }

    /// The ends of the chosen place.
    int posStart() const;
    int posEnd() const;

    /// The value for an anchor's "Position="; empty for the entry as a whole.
    std::string anchorPosition() const;

private:
    int selectionStart_ = 0;
    int selectionEnd_ = 0;
    int windowStart_ = 0;
    TP type_ = TP::Cursor;
};

/// The places that an article window, which may be null, offers now.
class TextViewerTextPosition : public TextPosition {
public:
    explicit TextViewerTextPosition(const TolvaneViewerContainer* window);
};
