#pragma once

#include <QPainter>
#include <QSplitter>

#include "viewer/util/surface.h"

/// A splitter whose handles show as thin lines, and whose parts cannot be dragged shut.
class HairlineSplitter : public QSplitter {
public:
    HairlineSplitter(Qt::Orientation orientation, const QString& name, QWidget* parent)
        : QSplitter(orientation, parent) {
        setObjectName(name);
        setHandleWidth(1);  // Qt widens the area that can be grabbed
        setChildrenCollapsible(false);
    }

protected:
    QSplitterHandle* createHandle() override { return new Handle(orientation(), this); }

private:
    struct Handle : QSplitterHandle {
        using QSplitterHandle::QSplitterHandle;

        void paintEvent(QPaintEvent*) override {
            QPainter(this).fillRect(contentsRect(), kHairlineColor);
        }
    };
};
