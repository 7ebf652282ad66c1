/*
 * Keeps the rows of the context list with the places that the view reports while painting, so that
 * findAt can turn a height back into a row.
 */
#include "viewer/context/kelvocontext.h"

#include "facade/objects/entrytext.h"

namespace {

constexpr int kPreviewLength = 500;

}  // namespace

std::string KelvoObjectPtrItem::getText() {
    // An empty text counts as not yet read, so an entry without a preview is asked for again.
    if (text_.empty()) text_ = objectPreviewText(object_, kPreviewLength);
    return text_;
}

void KelvoContext::add(std::unique_ptr<KelvoContextItem> item) {
    if (item) rows_.push_back({std::move(item), {}});
}

void KelvoContext::clear() {
    rows_.clear();
}

KelvoContext::ItemPtr KelvoContext::get(int row) const {
    return hasRow(row) ? rows_[row].item : nullptr;
}

std::optional<KelvoContext::Place> KelvoContext::findItemPosition(int row) const {
    if (!hasRow(row)) return std::nullopt;
    return rows_[row].place;
}

void KelvoContext::updateItemPos(int row, Place place) {
    if (hasRow(row)) rows_[row].place = place;
}

void KelvoContext::clearItemPos() {
    for (KelvoContextData& row : rows_)
        row.place = {};
}

std::optional<int> KelvoContext::findAt(int y) const {
    for (int row = 0; row < count(); ++row) {
        const Place& place = rows_[row].place;
        // The end is exclusive: a row at 10 with extent 80 covers 10 to 89. An undrawn row, with
        // extent 0, covers nothing.
        if (y >= place.start && y < place.start + place.extent) return row;
    }
    return std::nullopt;
}
