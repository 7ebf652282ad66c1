#pragma once

#include <string>

#include <QDialog>

#include "objects/core/objectlist.h"
#include "protocol/collections/collectiontype.h"
#include "viewer/anchors/textposition.h"

class ObjectField;
class QComboBox;
class QFormLayout;
class QLabel;
class QPushButton;

/// What the dialogs for bookmarks, markers and remarks share. One shows either an existing
/// annotation of an article, to be changed or deleted, or the makings of a new one.
///
/// It is accepted once something has been stored. When storing fails it tells the user and stays
/// open with all that was typed.
class AnnotationDialog : public QDialog {
    Q_OBJECT

public:
    /// Asks before it throws away a typed text, as does turning to another annotation.
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

    struct Warning {
        QString caption;
        QString text;
    };

    /// What sets one kind of annotation apart, as far as that is data.
    struct Kind {
        CollectionType type;
        int helpTopic;
        QString windowTitle;
        QString closeLabel;
        Warning notCreated;
        Warning notChanged;
        Warning notDeleted;
    };

    /// What the user has filled in. The title is Latin-1.
    struct Input {
        std::string title;
        ObjectPtr catalog;
    };

    AnnotationDialog(Kind kind, const ObjectPtr& article, const TextPosition& position,
                     QWidget* parent);

    /// For a subclass's own field, which goes below the title.
    void addField(const QString& label, QWidget* field);

    /// Ends the construction of a subclass. The empty handle stands for the article's first.
    void start(const ObjectPtr& annotation);

    const ObjectPtr& article() const { return article_; }

    /// The one last shown; an insertion does not change that.
    const ObjectPtr& annotation() const { return annotation_; }

    /// Fills the subclass's fields from an annotation, or prepares them for a new one.
    virtual void load(const ObjectPtr& /*annotation*/) {}
    virtual void clear() {}

    /// What has been typed into them.
    virtual QString typedText() const { return {}; }
    bool isTextChanged() const { return typedText() != loadedText_; }

    virtual ObjectPtr create(const Input& input, const std::string& position) = 0;
    virtual bool modify(const Input& input, const ObjectPtr& storedCatalog) = 0;

    /// Has the main window show the outcome.
    virtual void showCreated(const ObjectPtr& created);
    virtual void showModified();
    virtual void showDeleted();

    /// An article that is on display follows by itself, and keeps its place.
    void showArticle() const;

    virtual bool canGoTo() const { return showsExisting_; }

private:
    QLayout* buildFields();
    QLayout* buildButtons();
    /// The title, for a new annotation only. Typed as the dialog opens on one that is shown, and
    /// ended with Return, which stays the default "Ändern", a title would rename that one.
    QWidget* firstFocus();
    void setAnnotation(const ObjectPtr& annotation);
    void setCatalog(const ObjectPtr& catalog);
    void updateButtonStates();
    Input input() const;
    bool confirmCharacters();
    bool mayDropText();
    void warn(const Warning& warning);

    void slotSelected(int index);
    void slotNew();
    void slotInsert();
    void slotModify();
    void slotDelete();
    void slotGoto();
    void slotOnChooseCatalog();

    Kind kind_;
    ObjectPtr article_;
    TextPosition position_;
    ObjectList annotations_;  ///< One for each line of the title list.
    ObjectPtr annotation_;
    bool showsExisting_ = false;
    QString ownTitle_;  ///< As loaded or typed, whatever line of the list has been picked since.
    QString loadedText_;
    ObjectPtr catalog_;
    ObjectPtr storedCatalog_;  ///< Where the annotation lies now, whatever has been chosen since.

    QFormLayout* form_ = nullptr;
    QComboBox* titleCombo_ = nullptr;
    ObjectField* catalogField_ = nullptr;
    QComboBox* positionCombo_ = nullptr;
    QLabel* dateLabel_ = nullptr;
    QPushButton* buttonGoto_ = nullptr;
    QPushButton* buttonInsert_ = nullptr;
    QPushButton* buttonNew_ = nullptr;
    QPushButton* buttonOk_ = nullptr;
    QPushButton* buttonDelete_ = nullptr;
};
