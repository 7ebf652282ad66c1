#pragma once

#include <string>

#include <QPixmap>

class ObjectPtr;
class QPainter;

// The small icons of trees and lists: one for each kind of catalogue object, and for all else the
// icon of the object's book.

constexpr int catalogIconWidth() {
    return 16;
}
constexpr int catalogIconHeight() {
    return 16;
}

/// A name for `qtloadBookIcon`; empty for an object that is shown by its book's icon.
std::string catalogIconFilename(const ObjectPtr& object);

/// Draws nothing for an anchor whose target is gone.
void catalogDrawIcon(QPainter& painter, int x, int y, const ObjectPtr& object);

/// The icon on a background, which may be transparent.
QPixmap catalogCreateIcon(const ObjectPtr& object, const QColor& background);
