#pragma once

#include "viewer/util/hairlinesplitter.h"

/// The column of the hit list and its panes beside the articles. The column keeps the width that
/// it was given, or that the user dragged it to, as long as the articles keep a readable width; in
/// a narrow window it gives way, down to its least width, and widens again when there is room.
class ColumnSplitter : public HairlineSplitter {
public:
    explicit ColumnSplitter(QWidget* parent);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    /// 0 until the splitter is first laid out, with the sizes that it was given or restored.
    int sideWidth_ = 0;
};
