/*
 * Draws each row as an icon followed by one line of formatted title, and measures the row height
 * with the same label, so that both follow the same font settings. The constructor also sets up
 * the view: its colours, its scroll bars and the ban on editing in place. The single label is
 * shared by all rows and must be prepared anew before each measuring or drawing.
 */
#include "personal/tree/objectdelegate.h"

#include <QAbstractItemView>
#include <QPainter>
#include <QScopedValueRollback>

#include "base/encoding/utfutils.h"
#include "config/options/kelvooptions.h"
#include "markup/style/builtinstyles.h"
#include "personal/annotations/anchorutils.h"
#include "personal/catalogs/cataloginfo.h"
#include "viewer/drawing/kvbstyle.h"
#include "viewer/icons/catalogicons.h"
#include "viewer/images/qtimages.h"
#include "viewer/util/surface.h"

namespace {

constexpr int kMinRowHeight = 18;
constexpr int kMargin = 2;
constexpr int kIconColumn = 20;
constexpr int kIndentPerLevel = 20;
constexpr char kHalfBlank[] = "\xD2\xE3";

// The tree size from the options plus 15 percent, kept within the limits of the list styles and
// then cut to a whole number: 12 becomes 13.8 and so 13, if the limits allow it.
int fontSize() {
    const double size = globalKelvoOptions()->markerOptions.GetTreeSize() * 1.15;
    return static_cast<int>(std::clamp<double>(size, globalMinListStyleNr, globalMaxListStyleNr));
}

/// Light enough for black text to stand on it.
QColor paleTint(const QColor& color) {
    // Hue and saturation stay, only the lightness is replaced: a dark blue turns into a pale one.
    return QColor::fromHslF(color.hslHueF(), color.hslSaturationF(), 0.85f);
}

}  // namespace

ObjectDelegate::ObjectDelegate(QAbstractItemView& view, Catalogs catalogs)
    : QAbstractItemDelegate(&view) {
    label_.setSingleLine(true);
    label_.setAbbreviation(true);
    label_.setBkColor({255, 255, 255}, true);
    // For plain views, or if the image cannot be loaded, `catalogMark_` stays a null image.
    // Drawing that has no effect, so `drawIcon` needs no test for it.
    if (catalogs == Catalogs::Marked && loadImage(":/images/tree_collection.bmp", catalogMark_)) {
        makeBackgroundTransparent(catalogMark_);
    }

    // The books' colours are meant for paper, whatever the desktop's theme.
    QPalette palette = view.palette();
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::Text, Qt::black);
    palette.setColor(QPalette::WindowText, Qt::black);  // The style draws the branches in it.
    palette.setColor(QPalette::Highlight, paleTint(palette.color(QPalette::Highlight)));
    view.setPalette(palette);
    // The scroll bar is a child of the view and would otherwise take over the palette set just
    // before.
    useDesktopColours(*view.verticalScrollBar());
    // Titles too long for the row are abbreviated by the label, so there is nothing to scroll to.
    view.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view.setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The view does not take ownership here; it is the parent given to the base class that deletes
    // the delegate.
    view.setItemDelegate(this);
}

ObjectPtr ObjectDelegate::objectAt(const QModelIndex& index) {
    // An invalid index has an empty value, which turns into the empty handle, so callers may pass
    // one unchecked.
    return index.data(kObjectRole).value<ObjectPtr>();
}

// The size is read each time, so a changed option shows at the next painting. The style name
// contains it, as in "ListboxItem13", which keeps styles of different sizes apart.
void ObjectDelegate::prepareLabel(std::string_view title) const {
    const int size = fontSize();
    label_.setFontSize(size, "ListboxItem" + std::to_string(size));
    label_.setUTFDisplayText(replaceString(title, kHalfBlank, " "));
}

QSize ObjectDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const {
    // Holds until the end of the function and then restores the former value. `paint` does the
    // same, or the measured height would not fit the drawn text.
    const QScopedValueRollback listSize(useGlobalTextSize, true);
    // A tall letter and one with a descender stand for any title. The index is ignored, so all
    // rows get the same height, as the uniform sizes set by the views require.
    prepareLabel("Xg");
    // A label 15 high gives the minimum of 18 and with the margin 20; one of 24 gives 26.
    return {kIconColumn, std::max(label_.getNeededRect().height(), kMinRowHeight) + kMargin};
}

void ObjectDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                           const QModelIndex& index) const {
    const ObjectPtr object = objectAt(index);
    if (!object) return;
    const QRect row = option.rect;
    // A heading of level 2 starts 2 + 2 * 20 = 42 pixels from the left edge of the row.
    const int left = row.left() + kMargin + kIndentPerLevel * AnchorUtils::gliederungIndent(object);

    painter->save();
    painter->setClipRect(row, Qt::IntersectClip);
    if (option.state.testFlag(QStyle::State_Selected))
        painter->fillRect(row, option.palette.highlight());
    drawIcon(*painter, {left, row.top() + (row.height() - catalogIconHeight()) / 2}, object);

    const QScopedValueRollback listSize(useGlobalTextSize, true);
    prepareLabel(catalogTitleUTF(object));
    // A label higher than the row starts at its top edge instead of above it.
    const int top = row.top() + std::max(row.height() - label_.getNeededRect().height(), 0) / 2;
    // The order is left, right, top, bottom. `QRect::bottom()` is the last line inside the
    // rectangle, hence the 1.
    label_.setRect({left + kIconColumn, row.right() - kMargin, top, row.bottom() + 1});
    label_.startWithPainter(painter);
    label_.draw();
    // The label outlives the painter and must not keep a pointer to it.
    label_.startWithPainter(nullptr);
    painter->restore();
}

void ObjectDelegate::drawIcon(QPainter& painter, QPoint corner, const ObjectPtr& object) const {
    catalogDrawIcon(painter, corner.x(), corner.y(), object);
    if (catalogIsCollection(object)) painter.drawImage(corner, catalogMark_);
}
