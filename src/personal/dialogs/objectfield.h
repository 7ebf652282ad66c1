#pragma once

#include <QFrame>

class ObjectPtr;
class QLabel;

/// A field of a dialog that shows the icon and the title of an entry or a catalogue. A title that
/// does not fit ends in dots.
class ObjectField : public QFrame {
public:
    explicit ObjectField(const ObjectPtr& object, QWidget* parent = nullptr);

    void setObject(const ObjectPtr& object);

protected:
    void resizeEvent(QResizeEvent*) override { fitTitle(); }

private:
    void fitTitle();

    QString title_;
    QLabel* icon_;
    QLabel* label_;
};
