#pragma once

#include <functional>

#include <QDialog>

class QLabel;
class QPushButton;

/// What the pages for installing, updating and removing books share.
class PageDialog : public QDialog {
protected:
    /// The page opens at least this large, and larger where its texts need more room.
    PageDialog(QWidget* parent, const QString& title, QSize size);

    QSize sizeHint() const override;

    // These make children of the page, for the caller to lay out.

    /// Return presses it only while it has the focus, unless it is made the default.
    QPushButton* makeButton(const QString& text, const std::function<void()>& onClick);
    QPushButton* makeHelpButton(int topic);

    /// The label over a field, which a reader hears as the field's name.
    QLabel* makeCaption(const QString& text, QWidget* field);

    /// For a text from outside, which is never taken for markup and never widens the page.
    QLabel* makeValueLabel(const char* objectName);

private:
    QSize size_;
};
