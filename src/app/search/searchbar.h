#pragma once

#include <functional>
#include <vector>

#include <QWidget>

class COptionsSearch;
class QComboBox;
class QMenu;
class SearchLine;

/// The search line with its switches and the choice of books. These work directly on the options.
class SearchBar : public QWidget {
    Q_OBJECT

public:
    explicit SearchBar(COptionsSearch& options, QWidget* parent = nullptr);

    SearchLine& line() const { return *line_; }
    const COptionsSearch& options() const { return options_; }
    /// The switches, for the menu bar.
    QList<QAction*> switches() const;
    /// Checked while the user wants the field form.
    QAction& fieldSwitch() const { return *fields_; }

    /// Follows the installed books. A book that is gone gives way to the desk.
    void listBooks();
    /// Gives the books other than the chosen one the icons that they were made without.
    void addIcons();
    /// Announces nothing.
    void selectDesk();

protected:
    void resizeEvent(QResizeEvent* event) override;

signals:
    /// The text or a switch.
    void changed();
    void rangeChanged();

private:
    QAction* addSwitch(const QString& text, bool on,
                       std::function<void(COptionsSearch&, bool)> store);
    void addSwitches();
    void askForWordDistance();
    /// Only the chosen book gets its icon at once unless `allIcons`.
    void listBooks(bool allIcons);
    void storeRange();

    COptionsSearch& options_;
    SearchLine* line_;
    QComboBox* range_;
    QMenu* moreSwitches_;
    QAction* fullText_ = nullptr;
    QAction* fields_ = nullptr;
    /// Rows of `range_`.
    std::vector<int> iconsLater_;
};
