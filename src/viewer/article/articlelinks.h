#pragma once

#include <string>
#include <string_view>

#include "view/window/guiwindownotify.h"

class KVBWidget;
class ObjectPtr;
class QRect;
class TolvaneViewerContainer;

/// Answers the mouse in one canvas of an article window: follows links, opens annotations, looks
/// words up, and shows previews and the meaning of abbreviations.
class ArticleLinks : public GUIWindowNotify {
public:
    explicit ArticleLinks(TolvaneViewerContainer& window) : window_(window) {}

    /// The canvas that reports here. To be set before it shows anything.
    void setCanvas(KVBWidget& canvas) { canvas_ = &canvas; }

    void activateAnchor(const Records& records) override;
    void activateSearch(int start, int end) override;
    int aboveAnchor(const Records& records) override;
    RString aboveWord(int start, int end, int attrs) override;

    /// Opens an annotation or follows a link, as a click on it alone does.
    void activate(const ObjectPtr& anchor);

private:
    void search(std::string_view text, bool doubleClick);
    void previewDestination(std::string_view linkText, const QRect& area);

    /// Latin-1; empty when there is nothing to say.
    std::string getTooltipForWord(int start, int end, int attrs) const;

    TolvaneViewerContainer& window_;
    KVBWidget* canvas_ = nullptr;
};
