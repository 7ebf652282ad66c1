#pragma once

#include <string>

#include <QDialog>

#include "objects/core/objectptr.h"

class ObjectField;
class QFormLayout;
class QLineEdit;

/// A form for the title of a catalogue. Its button closes it, after a message if storing failed.
class EditObjectDlg : public QDialog {
    Q_OBJECT

protected:
    EditObjectDlg(QWidget* parent, const QString& okLabel, int helpTopic, const QString& failure);

    /// The title is Latin-1.
    virtual bool store(const std::string& title) = 0;

    QFormLayout& form() const { return *form_; }
    QLineEdit& titleEdit() const { return *titleEdit_; }

private:
    QFormLayout* form_;
    QLineEdit* titleEdit_;
};

/// Creates a catalogue below a given one.
class NewCatalogDlg : public EditObjectDlg {
    Q_OBJECT

public:
    NewCatalogDlg(QWidget* parent, const ObjectPtr& parentCatalog);

private:
    bool store(const std::string& title) override;

    ObjectPtr parentCatalog_;
};

/// Gives a catalogue another title and another parent.
class RenameCatalogDlg : public EditObjectDlg {
    Q_OBJECT

public:
    /// `parentCatalog` is the one that holds `catalog` now. Without it nothing is moved.
    RenameCatalogDlg(QWidget* parent, const ObjectPtr& parentCatalog, const ObjectPtr& catalog);

private:
    bool store(const std::string& title) override;
    bool moveToChosenParent();
    void chooseCatalog();

    ObjectPtr catalog_;
    ObjectPtr formerParent_;
    ObjectPtr chosenParent_;
    ObjectField* parentField_;
};
