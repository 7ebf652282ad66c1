#pragma once

#include <QPushButton>

#include "base/strings/textref.h"

/// A button that shows nothing but the picture for its state.
class QtImageButton : public QPushButton {
    Q_OBJECT

public:
    struct Pictures {
        QPixmap hover;
        QPixmap normal;
        QPixmap pressed;
    };

    /// The button is at most as large as the unchecked hover picture.
    QtImageButton(Pictures unchecked, Pictures checked, QWidget* parent, TextRef name = {});
    QtImageButton(const Pictures& pictures, QWidget* parent, TextRef name = {})
        : QtImageButton(pictures, pictures, parent, name) {}

    // These two have no pictures.
    QtImageButton(const QString& text, QWidget* parent, TextRef name = {});
    explicit QtImageButton(QWidget* parent, TextRef name = {})
        : QtImageButton(QString(), parent, name) {}

    /// By names such as "navy" or "#203040". The colours of the disabled button stay.
    void setNamedBgColor(TextRef name) { setNamedColor(QPalette::Window, name); }
    void setNamedFgColor(TextRef name) { setNamedColor(QPalette::Text, name); }

public slots:
    void slotToggle();

protected:
    virtual void drawButton(QPainter* painter);

    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    const Pictures& pictures() const { return isChecked() ? checked_ : unchecked_; }
    void showPicture(const QPixmap& picture);
    void setNamedColor(QPalette::ColorRole role, TextRef name);

    Pictures unchecked_;
    Pictures checked_;
    QPixmap current_;
};
