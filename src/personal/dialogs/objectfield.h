#pragma once

#include <QFrame>

class ObjectPtr;
class QtLabelWithIcon;

/// A field of a dialog that shows the icon and the title of an entry or a catalogue.
class ObjectField : public QFrame {
public:
    explicit ObjectField(const ObjectPtr& object, QWidget* parent = nullptr);

    void setObject(const ObjectPtr& object);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QtLabelWithIcon* label_;
};
