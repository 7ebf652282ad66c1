#pragma once

#include "viewer/util/hairlinesplitter.h"

/// Shares the height between the picture pane above and the text below. Until the user moves the
/// handle, the pane gets what it asks for, but never more than half.
class ViewSplitter : public HairlineSplitter {
public:
    explicit ViewSplitter(QWidget* parent);

protected:
    bool event(QEvent* event) override;

private:
    bool movedByUser_ = false;
};
