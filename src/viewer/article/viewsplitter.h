#pragma once

#include "viewer/util/hairlinesplitter.h"

/// Shares the height between the picture pane above and the text below. Until the user moves the
/// handle, the pane gets what it asks for as long as that leaves the text its part.
class ViewSplitter : public HairlineSplitter {
public:
    explicit ViewSplitter(QWidget* parent);

protected:
    bool event(QEvent* event) override;

private:
    bool movedByUser_ = false;
};
