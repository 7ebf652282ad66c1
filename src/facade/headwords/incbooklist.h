#pragma once

#include <memory>
#include <string_view>

#include "facade/headwords/entrylist.h"
#include "facade/headwords/headwordsource.h"

/// One book's part in the alphabetical list: the lines loaded so far, parted at the window's top.
/// A line is loaded only when the merge asks for it.
///
/// Of the loaded lines, those nearest the top have their place in the merged list ("placed"); the
/// outermost one or two are only looked at to decide which book comes next.
class IncBookList {
public:
    explicit IncBookList(int bookId) : bookId_(bookId) {}

    int bookId() const { return bookId_; }

    /// Forgets all lines. Without a source the book has none.
    void initialize(std::unique_ptr<HeadwordSource> source = nullptr);
    bool hasSource() const { return source_ != nullptr; }

    /// Loads the first matching headword, and nothing ever after.
    void loadFirstMatch();

    /// The nearest line below or above the top that has no place yet, loading it and up to
    /// `count - 1` more if needed; null when the book has no more.
    const HeadwordLine* nextUnplaced(std::size_t count = 1);
    const HeadwordLine* previousUnplaced(std::size_t count = 1);
    /// That line where it is loaded already.
    const HeadwordLine& nextLoaded() const { return ahead_[placedAhead_]; }
    const HeadwordLine& previousLoaded() const {
        return behind_[behind_.size() - placedBehind_ - 1];
    }
    /// Whether there may be such a line.
    bool hasMoreAhead() const { return ahead_.size() > placedAhead_ || !reachedEnd_; }
    bool hasMoreBehind() const { return behind_.size() > placedBehind_ || !reachedStart_; }
    /// Gives that line its place.
    void placeNext() { ++placedAhead_; }
    void placePrevious() { ++placedBehind_; }

    /// The loaded lines from the window's top on, and those above it, nearest to the top at the
    /// inner ends.
    const EntryList& ahead() const { return ahead_; }
    const EntryList& behind() const { return behind_; }

    /// Move the top over one placed line.
    void moveFirstEntryForward();
    void moveFirstEntryBackward();

private:
    int bookId_;
    // Goes after the lines, which point into its texts.
    std::unique_ptr<HeadwordSource> source_;
    EntryList behind_;
    EntryList ahead_;
    std::size_t placedBehind_ = 0;
    std::size_t placedAhead_ = 0;
    bool reachedStart_ = true;
    bool reachedEnd_ = true;
};
