#pragma once

#include <QByteArray>
#include <QDialog>

#include "personal/editor/utfeditlogic.h"

class ObjectField;
class QLineEdit;
class QTextEdit;

/// The editor for the entries of user dictionaries. Run it with `exec`. It is accepted once the
/// entry is stored, and then `userbookEntry` is the one to show. When storing fails it tells the
/// user and stays open with all that was typed.
class UtfEdit : public QDialog, public UtfEditLogic {
    Q_OBJECT

public:
    /// `object` is the entry to change, or the dictionary to offer for a new one.
    explicit UtfEdit(QWidget* parent = nullptr, const ObjectPtr& object = {});

    /// What cannot take a new entry gives way to the first dictionary that can.
    void setCatalog(const ObjectPtr& catalog);

    /// Asks before it throws away what was typed.
    void reject() override;

private:
    QLayout* buildBookRow();
    QLayout* buildButtons();
    void loadEntry();
    void updateOkButton();

    void slotOnOk();
    void slotOnChooseCatalog();
    void slotImport();

    void errorMessage(TextRef text) override;
    void updateDisplayedUserBooks() override;

    ObjectField* frameUserbook_;
    QLineEdit* lineeditTitle_;
    QTextEdit* texteditWidget_;
    QPushButton* buttonOk_ = nullptr;
    std::string storedText_;
    QByteArray loadedBody_;      ///< A digest of the rich text that the editor made of it.
    bool isUnreadable_ = false;  ///< The stored text could not be loaded, so must not be replaced.
};
