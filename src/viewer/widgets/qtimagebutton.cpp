/*
 * Paints a button from one stored picture, current_, which the mouse events and slotToggle()
 * replace by way of showPicture(). The set it comes from depends on the checked state at that
 * moment, so the order of state change and picture choice matters. paintEvent() does not call Qt's
 * own painting, so a text is not drawn.
 */
#include "viewer/widgets/qtimagebutton.h"

#include <QPainter>

#include "viewer/util/qtext.h"

QtImageButton::QtImageButton(Pictures unchecked, Pictures checked, QWidget* parent, TextRef name)
    : QtImageButton(parent, name) {
    unchecked_ = std::move(unchecked);
    checked_ = std::move(checked);
    current_ = unchecked_.normal;
    // A null hover picture sets no limit, as its size of 0 by 0 would leave nothing of the button.
    if (!unchecked_.hover.isNull()) setMaximumSize(unchecked_.hover.size());
}

QtImageButton::QtImageButton(const QString& text, QWidget* parent, TextRef name)
    : QPushButton(text, parent) {
    setObjectName(fromLatin1(name));
}

void QtImageButton::setNamedColor(QPalette::ColorRole role, TextRef name) {
    if (name.empty()) return;
    QPalette colors = palette();
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        colors.setColor(group, role, QColor(fromLatin1(name)));
    }
    setPalette(colors);
}

void QtImageButton::slotToggle() {
    // Comes first, because pictures() reads the new checked state.
    toggle();
    showPicture(pictures().normal);
}

void QtImageButton::showPicture(const QPixmap& picture) {
    current_ = picture;
    // A null picture is stored but asks for no repaint, so the old one stays on the screen until
    // something else causes painting.
    if (!current_.isNull()) update();
}

void QtImageButton::drawButton(QPainter* painter) {
    painter->drawPixmap(0, 0, current_);
}

void QtImageButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    drawButton(&painter);
}

void QtImageButton::enterEvent(QEnterEvent*) {
    showPicture(pictures().hover);
}

void QtImageButton::leaveEvent(QEvent*) {
    showPicture(pictures().normal);
}

void QtImageButton::mousePressEvent(QMouseEvent* event) {
    showPicture(pictures().pressed);
    QPushButton::mousePressEvent(event);
}

void QtImageButton::mouseReleaseEvent(QMouseEvent* event) {
    // The state that the click leads to. Afterwards the button may be gone.
    showPicture(isChecked() ? unchecked_.normal : checked_.normal);
    QPushButton::mouseReleaseEvent(event);
}
