/*
 * Keeps two labels in place over this widget's area. Moving or resizing the widget calls
 * placeLabels(), which works in the parent's coordinates because the labels are the widget's
 * siblings and not its children.
 */
#include "viewer/widgets/qtlabelwithicon.h"

#include <QLabel>

#include "viewer/util/qtext.h"

namespace {

constexpr int kIconSize = 16;
constexpr int kIconLeft = 1;
constexpr int kTitleLeft = 19;
constexpr int kRightMargin = 2;

}  // namespace

QtLabelWithIcon::QtLabelWithIcon(QWidget* parent)
    : QWidget(parent), icon_(new QLabel(parent)), title_(new QLabel(parent)) {
    icon_->setObjectName("icon_");
    title_->setObjectName("title_");
    title_->setTextFormat(Qt::PlainText);
}

void QtLabelWithIcon::setIcon(const QPixmap& icon) {
    if (!icon.isNull()) icon_->setPixmap(icon);
}

void QtLabelWithIcon::setTitle(TextRef title) {
    title_->setText(fromLatin1(title));
}

void QtLabelWithIcon::positionIntoFrame(const QFrame* frame) {
    // contentsRect() counts from the frame's own corner; adding pos() turns it into the parent's
    // coordinates.
    if (frame) setGeometry(frame->contentsRect().translated(frame->pos()));
}

void QtLabelWithIcon::placeLabels() {
    // A height of 24 leaves 4 pixels above the icon; a height below 16 starts at the top edge.
    const int top = y() + std::max((height() - kIconSize) / 2, 0);
    icon_->setGeometry(x() + kIconLeft, top, kIconSize, kIconSize);
    title_->setGeometry(x() + kTitleLeft, top, width() - kTitleLeft - kRightMargin, kIconSize);
}
