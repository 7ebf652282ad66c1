#pragma once

#include <QLineEdit>
#include <QStringList>

/// The line in which the user types, with a menu of the terms that last led to an entry. It keeps
/// the focus while the keys that it has no use for move about in the hit list.
class SearchLine : public QLineEdit {
    Q_OBJECT

public:
    explicit SearchLine(QWidget* parent = nullptr);

    /// Puts the text at the top of the recent terms.
    void rememberTerm();
    void saveRecentTerms() const;
    void showRecentTerms();

    /// Room for a word of some length in the desktop's font, which the buttons beside it leave.
    QSize minimumSizeHint() const override;

signals:
    /// Up, down, a page up or down, or Return.
    void listKeyPressed(QKeyEvent* event);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QStringList recent_;
};
