/*
 * Turns a request into a text source, a trigger rectangle and a style, and hands them to the
 * manager, which is made if there is none. The text goes as a function, so an object's title or
 * preview is fetched only when the tooltip is due.
 */
#include "viewer/tooltips/utftooltip.h"

#include "facade/objects/attributes.h"
#include "facade/objects/entrytext.h"
#include "objects/core/objectptr.h"
#include "viewer/tooltips/utftooltipmanager.h"

namespace {

constexpr int kMaxPreviewLength = 500;

UTFTooltipStyle previewStyle() {
    UTFTooltipStyle style;
    style.backgroundColor = QColor(255, 255, 225);
    style.styleName = "PreviewTooltipText";
    style.singleLine = false;
    style.maxWidth = 300;
    style.maxHeight = 80;
    style.autoHide = true;
    style.placeBeside = true;
    return style;
}

UTFTooltipStyle orDefault(const UTFTooltipStyle* style) {
    return style ? *style : UTFTooltip::defaultStyle();
}

}  // namespace

void UTFTooltip::titleTooltip(const ObjectPtr& object, const UTFTooltipStyle* style) {
    // The null rectangle contains no point, so the first mouse move over a widget ends this
    // tooltip.
    UTFTooltipManager::install().activate(
        {[object] { return objectTitle(object); }, {}, orDefault(style)});
}

void UTFTooltip::previewTooltip(const ObjectPtr& object, const QRect& trigger) {
    UTFTooltipManager::install().activate(
        {[object] { return objectPreviewText(object, kMaxPreviewLength); }, trigger,
         previewStyle()});
}

void UTFTooltip::utfTooltip(std::string text, const QRect& trigger, const UTFTooltipStyle* style) {
    UTFTooltipManager::install().activate(
        {[text = std::move(text)] { return text; }, trigger, orDefault(style)});
}

void UTFTooltip::hideTip() {
    // Asks for `instance`, not `install`, so that hiding never makes a manager.
    if (UTFTooltipManager* manager = UTFTooltipManager::instance()) manager->hideTip();
}
