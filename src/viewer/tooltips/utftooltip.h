#pragma once

#include "viewer/tooltips/utftooltipstyle.h"

class ObjectPtr;

/// Tooltips with a text in the books' markup. There is one at a time, and each call replaces it. It
/// goes at any key or button, and when the mouse leaves its trigger rectangle, which is in global
/// coordinates. An empty text shows nothing, and a null style is the default one.
class UTFTooltip {
public:
    /// The object's title, at the mouse and until that moves.
    static void titleTooltip(const ObjectPtr& object, const UTFTooltipStyle* style = nullptr);

    /// The beginning of the object's text.
    static void previewTooltip(const ObjectPtr& object, const QRect& trigger);

    static void utfTooltip(std::string text, const QRect& trigger,
                           const UTFTooltipStyle* style = nullptr);

    /// Also calls off one that is still waiting.
    static void hideTip();

    static UTFTooltipStyle defaultStyle() { return {}; }
};
