#pragma once

#include <QWidget>

class ArticleTabs;
class QLabel;
class QLineEdit;

/// The strip below the article in which the user searches it, at every keystroke.
class FindBar : public QWidget {
    Q_OBJECT

public:
    explicit FindBar(ArticleTabs& tabs, QWidget* parent = nullptr);

    /// Shows the strip and gives it the focus.
    void open();
    /// Goes to the next or the previous marked place, also to those of a full-text search.
    void step(bool forward);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void find();
    void dismiss();

    ArticleTabs& tabs_;
    QLineEdit* text_;
    QLabel* verdict_;
    /// Whether the entry on display has been searched for the text.
    bool searched_ = false;
};
