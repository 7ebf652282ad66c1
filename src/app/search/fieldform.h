#pragma once

#include <vector>

#include <QWidget>

#include "search/fields/searchfield.h"

class COptionsSearch;
class QComboBox;
class QLineEdit;

/// Restricts a search to one field of the books: to the entries that have it, that have one of its
/// listed values, or that are dated within a range of years. Its controls are made when it is first
/// shown; until then it restricts nothing.
class FieldForm : public QWidget {
    Q_OBJECT

public:
    explicit FieldForm(QWidget* parent = nullptr);

    /// What several books share is offered once. The choice stays if it is still offered.
    void setFields(std::vector<SearchField> fields, std::vector<SearchField> values);

    /// Adds the restriction to the options. False when there is none.
    bool restrict(COptionsSearch& options) const;

    void setVisible(bool visible) override;

    /// Gives the focus to the choice of field. The form passes on no focus itself: it stands after
    /// its controls in the Tab order, and Tab would go from the last of them back to the first.
    void focusField();

signals:
    /// By the user.
    void changed();

private:
    struct Restriction {
        std::string value;  ///< In the notation of the options' field string.
        QString title;
    };

    void build();
    void placeInTabOrder();
    void listFields();
    const SearchField* chosenField() const;
    void showValues();
    Restriction listedValue() const;
    Restriction period() const;

    std::vector<SearchField> fields_;
    std::vector<SearchField> values_;
    QComboBox* field_ = nullptr;
    QComboBox* value_ = nullptr;
    QWidget* years_ = nullptr;
    QLineEdit* from_ = nullptr;
    QLineEdit* to_ = nullptr;
};
