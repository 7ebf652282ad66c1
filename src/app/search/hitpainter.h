#pragma once

#include <map>
#include <string>

#include <QColor>
#include <QPixmap>

#include "viewer/drawing/kvblabeldrawer.h"

class ObjectPtr;

/// Draws a line of the hit list: the icon of the hit's kind, which for an entry is its book's, and
/// the title, in the font size that the options had when it was made.
class HitPainter {
public:
    /// Titles bring their own colours, which are meant for paper whatever the desktop's are.
    static constexpr QColor kPaper{255, 255, 255};

    struct Look {
        bool isCurrent = false;
        bool hasFocus = false;
        /// How many bytes at the front of the title stand out.
        int matchLength = 0;
    };

    HitPainter();

    int lineHeight() const;
    void paint(QPainter& painter, const QRect& rect, const ObjectPtr& hit, const Look& look);

    /// The whole title and the book's, as rich text.
    static QString toolTip(const ObjectPtr& hit);

private:
    const QPixmap& iconOf(const ObjectPtr& hit);

    int textHeight_;
    KVBLabelDrawer label_;
    /// By book, or by the file of a note's icon.
    std::map<std::string, QPixmap> icons_;
};
