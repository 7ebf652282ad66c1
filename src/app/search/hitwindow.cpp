/*
 * Moves a window of lines over a query's hits, with one strategy for a complete result and one for
 * the alphabetical list. For the first the position is an index, so moves are plain arithmetic.
 * For the second the distance moved is found by comparing the lines held before and after a step.
 * HitWindow::of() picks between them and treats a query without hits as no query at all.
 */
#include "app/search/hitwindow.h"

#include <algorithm>
#include <utility>

#include "facade/headwords/incsearchresults.h"
#include "facade/objects/attributes.h"
#include "facade/query/queryobject.h"
#include "objects/core/objectlist.h"

namespace {

class ResultWindow final : public HitWindow {
public:
    ResultWindow(ObjectPtr query, int height) : query_(std::move(query)), height_(height) {}

    ObjectPtr at(int line) const override {
        // Built in the list, or each copy would read the record again.
        const ObjectPtr& hit = hits()[top_ + line];
        return hit ? hit : ObjectPtr();
    }
    int count() const override { return std::min(height_, hits().count() - top_); }
    Place place() const override { return {top_, lastTop(), height_}; }

    // Near the end the answer is smaller than asked: with 30 hits, 10 lines and the top at 15, a
    // move by 10 stops at 20 and answers 5.
    int moveBy(int lines) override {
        const int before = top_;
        moveTo(top_ + lines);
        return top_ - before;
    }
    void moveTo(int position) override { top_ = std::clamp(position, 0, lastTop()); }
    void moveToEnd() override { top_ = lastTop(); }
    void setHeight(int height) override { height_ = height; }

private:
    const ObjectList& hits() const {
        static const ObjectList none;
        QueryObject* query = query_.as<QueryObject>();
        return query ? query->queryResults() : none;
    }
    int lastTop() const { return std::max(hits().count() - height_, 0); }

    ObjectPtr query_;
    int height_;
    int top_ = 0;
};

class AlphabetWindow final : public HitWindow {
public:
    AlphabetWindow(const ObjectPtr& query, int height)
        : handle_(query), query_(*query.as<QueryObject>()), height_(height) {}

    ObjectPtr at(int line) const override {
        const ObjectPtr& hit = query_.queryResults()[line];
        return isUnlisted(hit) ? ObjectPtr() : hit;
    }
    int count() const override { return query_.queryResultsCnt(); }
    Place place() const override {
        return {atEnd_ ? kRange : list().getScrollPos(), kRange, kRange / 20};
    }

    int moveBy(int lines) override {
        int moved = 0;
        // The list cannot tell how far it went, but a line that stays in view does.
        const int longestStep = std::max(height_ - 1, 1);
        while (moved != lines) {
            // Each step leaves an old line in view for stepBy() to measure by: with 10 lines, a
            // move by 25 goes 9, 9, 7.
            const int step = stepBy(std::clamp(lines - moved, -longestStep, longestStep));
            if (step == 0) break;
            moved += step;
        }
        // It would go on until only its last line is left.
        if (lines != 0) atEnd_ = lines > 0 && count() < height_;
        // Takes back what ran past the end: after a move by 9 that leaves 6 of 10 lines filled, it
        // goes up 4 and answers 5. It never asks back more than was moved.
        if (atEnd_ && moved > 0) moved += stepBy(-std::min(moved, height_ - count()));
        return moved;
    }

    void moveTo(int position) override {
        if (position >= kRange) return moveToEnd();
        if (position <= 0) {
            showFrom("");
        } else {
            query_.scrollInIncrementalList(position, true);
        }
        fillUp();
    }

    void moveToEnd() override {
        showFrom(kBehindAllKeys);
        fillUp();
    }

    void setHeight(int height) override {
        // A resize that changes only the width stops here. Otherwise height_ has to be set before
        // the search for the top line's key, as showFrom() asks for that many lines.
        if (std::exchange(height_, height) == height) return;
        S_key_data top;
        if (std::string key; list().getKeyData(top, 1, &key) == 0) showFrom(key);
    }

private:
    using Line = std::pair<std::uint32_t, std::uint32_t>;

    static constexpr int kRange = IncSearchResults::kScrollRange;
    static constexpr char kBehindAllKeys[] = "zzzzzzzz";

    IncSearchResults& list() const { return *query_.incrementalList(); }

    std::vector<Line> lines() const {
        std::vector<Line> result;
        // Lines count from 1 here; the first non-zero answer ends the loop.
        for (S_key_data key; list().getKeyData(key, result.size() + 1) == 0;)
            result.emplace_back(key.info, key.value);
        return result;
    }

    int stepBy(int step) {
        const std::vector<Line> before = lines();
        query_.scrollInIncrementalList(step, false);
        const std::vector<Line> after = lines();
        if (before.empty() || after.empty()) return 0;
        // If A B C D becomes C D E F, C was at index 2, so the list moved by 2. Upwards the old
        // first line is looked for in the new lines.
        if (step > 0)
            return static_cast<int>(std::ranges::find(before, after.front()) - before.begin());
        return -static_cast<int>(std::ranges::find(after, before.front()) - after.begin());
    }

    void showFrom(std::string_view text) {
        list().search(text, height_);
        query_.newResultListEnd();
    }

    void fillUp() {
        atEnd_ = count() < height_;
        // With 3 of 10 lines filled, this scrolls up by 7.
        if (atEnd_) stepBy(count() - height_);
    }

    ObjectPtr handle_;
    QueryObject& query_;
    int height_;
    bool atEnd_ = false;
};

}  // namespace

std::unique_ptr<HitWindow> HitWindow::of(const ObjectPtr& query, int height) {
    QueryObject* object = query.as<QueryObject>();
    // A query that finds nothing would search again whenever it is asked.
    if (!object || object->queryResults().empty())
        return std::make_unique<ResultWindow>(ObjectPtr(), height);
    if (object->isIncrementalSearchResult()) return std::make_unique<AlphabetWindow>(query, height);
    return std::make_unique<ResultWindow>(query, height);
}
