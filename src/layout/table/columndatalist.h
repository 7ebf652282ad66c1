#pragma once

#include <vector>

/// The widths of a table's columns.
class ColumnDataList {
public:
    struct Column {
        int width = 0;  ///< Given by `calcSizes`.
        int minWidth = 0;
        int maxWidth = 0;
    };

    /// Starts afresh with columns that ask for nothing.
    void reset(int count);

    int size() const { return static_cast<int>(columns_.size()); }
    const Column& operator[](int index) const { return columns_[index]; }

    /// Widens `span` columns evenly until together they reach `maximum` and `minimum`. A `fixed`
    /// other than 0 replaces the maximum. A span ends at the last column.
    void calcSpanSizes(int span, int first, int maximum, int minimum, int fixed);

    /// To be called once all cells have been heard.
    void sortList();
    int minTotal() const { return minTotal_; }
    int maxTotal() const { return maxTotal_; }

    /// Shares `available` out. No column gets less than its minimum, nor without `stretch` more
    /// than its maximum.
    void calcSizes(int available, bool stretch);

    /// The sum of the widths.
    int getRealWidth() const;

private:
    void shareSpare(int spare);
    void widen(int span, int first, int Column::*limit, int total);
    int sumOf(int span, int first, int Column::*field) const;

    std::vector<Column> columns_;
    std::vector<int> byMaxWidth_;
    int minTotal_ = 0;
    int maxTotal_ = 0;
};
