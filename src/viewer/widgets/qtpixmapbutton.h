#pragma once

#include <array>
#include <string>

#include <QPushButton>

#include "base/strings/textref.h"

/// The opaque grey that is as bright as a colour.
QRgb transformGray(QRgb color);

/// A button that shows one of four pictures, and is as large as the first: normal, active (pressed
/// or under the mouse), checked and disabled. Having no text, it is read out by its tool tip.
class QtPixmapButton : public QPushButton {
    Q_OBJECT

public:
    /// The name is the object's and that of the pictures; without one the button is plain grey.
    explicit QtPixmapButton(QWidget* parent, TextRef name = {});

    /// Loads ":/images/<name><suffix letter>.bmp" for each state. The program stops when the normal
    /// picture is missing, which is a fault of its build.
    void setName(TextRef name);

    /// One letter for each state, in the order above; "ufcx" at first.
    void useSuffix(TextRef suffixes);

    /// Reads the pictures that `setName` loads, so that a button made later has them at hand.
    static void readPictures(TextRef name);

    /// Both replace all pictures.
    void setPixmap(const QPixmap& normal) { setTogglePixmap(normal, {}); }
    void setTogglePixmap(const QPixmap& normal, const QPixmap& checked);

    QSize sizeHint() const override;
    bool isMouseOver() const;

public slots:
    /// Drops the active look once the mouse has gone.
    void checkActive();

protected:
    bool event(QEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    enum State { kNormal, kActive, kChecked, kDisabled, kStateCount };

    static QString picturePath(TextRef name, char suffix);
    void load();
    void resizeButton();
    QPixmap currentPicture() const;

    std::string name_;
    static constexpr char kFirstSuffixes[] = "ufcx";

    std::string suffixes_ = kFirstSuffixes;
    std::array<QPixmap, kStateCount> pictures_;
    QTimer* hoverTimer_;
};
