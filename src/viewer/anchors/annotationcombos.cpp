/*
 * Fills combo boxes for annotations and reads the choice back. A kind of place is stored in its
 * box only as a title, so the table below is both the source of the items and the key for turning
 * an item back into a type. The list of anchors works by position instead: its box must keep the
 * order of the list that filled it.
 */
#include "viewer/anchors/annotationcombos.h"

#include <QComboBox>

#include "objects/core/objectlist.h"
#include "personal/annotations/anchorutils.h"
#include "personal/catalogs/cataloginfo.h"
#include "viewer/util/plainbooktext.h"
#include "viewer/util/qtext.h"

namespace {

struct TypeTitle {
    TextPosition::TP type;
    std::string_view title;
};

/// In the order in which they are offered.
constexpr TypeTitle kTitles[] = {
    {TextPosition::TP::All, "Alles"},
    {TextPosition::TP::Range, "Bereich"},
    {TextPosition::TP::Cursor, "Cursor"},
    {TextPosition::TP::Window, "Fenster"},
};

}  // namespace

std::string_view TextPositionCombo::title(TP type) {
    for (const TypeTitle& known : kTitles) {
        if (known.type == type) return known.title;
    }
    return "?";
}

void TextPositionCombo::fill(QComboBox& combo, const TextPosition& position) {
    combo.clear();
    for (const auto& [type, title] : kTitles) {
        // Types without a place are left out, so an item's index is not its index in the table.
        if (position.availableType(type)) combo.addItem(fromLatin1(title));
    }
    setCurrent(combo, position.getPositionType());
}

void TextPositionCombo::fill(QComboBox& combo, const TextPosition& position,
                             const ObjectPtr& anchor) {
    // An existing anchor wins over `position`, and its place cannot be changed here.
    fill(combo, anchor ? TextPosition(anchor) : position);
    combo.setEnabled(!anchor);
}

void TextPositionCombo::setCurrent(QComboBox& combo, TP type) {
    const int index = combo.findText(fromLatin1(title(type)));
    if (index >= 0) combo.setCurrentIndex(index);
}

TextPosition::TP TextPositionCombo::positionType(const QComboBox& combo, int index) {
    for (const auto& [type, title] : kTitles) {
        if (combo.itemText(index) == fromLatin1(title)) return type;
    }
    // Qt gives an empty text for an index such as -1, which matches no title.
    return TP::All;
}

std::optional<TextPosition::TP> TextPositionCombo::getCurrent(const QComboBox& combo) {
    if (combo.count() == 0) return std::nullopt;
    return positionType(combo, combo.currentIndex());
}

void QtAnchorCombo::fill(QComboBox& combo, const ObjectList& anchors) {
    combo.clear();
    for (const ObjectPtr& anchor : anchors)
        combo.addItem(typedBookText(catalogTitleUTF(anchor)));
    if (!anchors.empty()) combo.setCurrentIndex(0);
}

void QtAnchorCombo::setCurrent(QComboBox& combo, const ObjectList& anchors,
                               const ObjectPtr& anchor) {
    // The index in the list serves as the item's index, since fill() adds one item per anchor in
    // order.
    const int index = AnchorUtils::find(anchors, anchor);
    if (index >= 0) combo.setCurrentIndex(index);
}
