#pragma once

#include <deque>
#include <memory>
#include <string_view>

#include "facade/headwords/headwordsource.h"

/// Lines in ascending order.
using EntryList = std::deque<HeadwordLine>;

/// One book's part in the alphabetical list: the lines loaded so far, parted at the window's top.
/// Lines are loaded as they are asked for.
class IncBookList {
public:
    explicit IncBookList(int bookId) : bookId_(bookId) {}

    int bookId() const { return bookId_; }

    /// Forgets all lines. Without a source the book has none.
    void initialize(std::unique_ptr<HeadwordSource> source = nullptr);
    bool hasSource() const { return source_ != nullptr; }

    /// Loads until there are that many lines from the top on, or above it, or the book has no more.
    void continueForwardSearch(std::size_t count);
    void continueBackwardSearch(std::size_t count);
    /// Loads the first matching headword, and nothing ever after.
    void loadFirstMatch();

    /// The loaded lines from the window's top on, and those above it.
    const EntryList& ahead() const { return ahead_; }
    const EntryList& behind() const { return behind_; }

    /// Move the top over one loaded line, which must be there.
    void moveFirstEntryForward();
    void moveFirstEntryBackward();

private:
    int bookId_;
    std::unique_ptr<HeadwordSource> source_;
    EntryList behind_;
    EntryList ahead_;
    bool reachedStart_ = true;
    bool reachedEnd_ = true;
};
