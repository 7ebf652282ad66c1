/*
 * Works out column widths in stages that must run in order. `calcSpanSizes` raises the limits of
 * the columns a cell covers, `sortList` then fixes the totals and the order by maximum, and
 * `calcSizes` relies on both to set the widths. Limits raised after `sortList` stay out of the
 * totals until it runs again.
 */
#include "layout/table/columndatalist.h"

#include <numeric>

#include "layout/atoms/extent.h"

void ColumnDataList::reset(int count) {
    *this = {};
    columns_.resize(count);
}

int ColumnDataList::sumOf(int span, int first, int Column::*field) const {
    // Added up in 64 bits, so that many wide columns cannot overflow before the result is brought
    // back to an int.
    std::int64_t sum = 0;
    for (int index = first; index < first + span; ++index) {
        sum += columns_[index].*field;
    }
    return saturated(sum);
}

void ColumnDataList::widen(int span, int first, int Column::*limit, int total) {
    const int missing = total - sumOf(span, first, limit);
    if (missing <= 0) return;
    for (int index = first; index < first + span; ++index) {
        // The last column also takes the remainder: 11 missing over 3 columns adds 3, 3 and 5.
        columns_[index].*limit += missing / span;
    }
    columns_[first + span - 1].*limit += missing % span;
}

void ColumnDataList::calcSpanSizes(int span, int first, int maximum, int minimum, int fixed) {
    // With 4 columns, a span of 3 from index 3 shrinks to 1; one that starts behind the last
    // column is dropped.
    span = std::min(span, size() - first);
    if (span < 1) return;
    widen(span, first, &Column::maxWidth, fixed != 0 ? fixed : maximum);
    widen(span, first, &Column::minWidth, minimum);
}

void ColumnDataList::sortList() {
    // A span shares its minimum and its maximum out separately, which can cross them.
    for (Column& column : columns_) {
        column.maxWidth = std::max(column.maxWidth, column.minWidth);
    }
    minTotal_ = sumOf(size(), 0, &Column::minWidth);
    maxTotal_ = sumOf(size(), 0, &Column::maxWidth);

    byMaxWidth_.resize(columns_.size());
    std::iota(byMaxWidth_.begin(), byMaxWidth_.end(), 0);
    std::ranges::stable_sort(byMaxWidth_, {}, [&](int index) { return columns_[index].maxWidth; });
}

void ColumnDataList::calcSizes(int available, bool stretch) {
    if (available < maxTotal_) {
        // Below the minimum total the spare room is 0, so the columns keep their minimum and
        // together exceed `available`.
        shareSpare(std::max(available, minTotal_) - minTotal_);
        return;
    }
    for (Column& column : columns_) {
        // The division rounds down: 100 for a maximum total of 90 adds 3 to each of 3 columns and
        // leaves 1 over. Without columns the loop never gets to divide.
        column.width = column.maxWidth + (stretch ? (available - maxTotal_) / size() : 0);
    }
}

/// Narrow columns come first, so that what they do not need is left for the wide ones.
void ColumnDataList::shareSpare(int spare) {
    int waiting = size();
    for (const int index : byMaxWidth_) {
        Column& column = columns_[index];
        // Each column is offered an equal part of what is left. With 90 to spare and needs of 10,
        // 50 and 60, the offers are 30, 40 and 40, and the columns take 10, 40 and 40.
        const int given = std::min(column.maxWidth - column.minWidth, spare / waiting--);
        column.width = column.minWidth + given;
        spare -= given;
    }
}

int ColumnDataList::getRealWidth() const {
    return sumOf(size(), 0, &Column::width);
}
