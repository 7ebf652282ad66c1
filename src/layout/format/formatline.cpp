/*
 * Computes where a tab takes the pen and manages the shared lines that hold bounds and stops. The
 * const operations alter a copy, so text already laid out keeps the line it was given.
 * `FormatLineList::change` compares such a copy with the current line and creates an entry only if
 * they differ. A tab that finds no usable stop ends in `fallback`.
 */
#include "layout/format/formatline.h"

#include <algorithm>

#include "layout/format/paragraphinstr.h"
#include "view/drawing/guicanvas.h"

namespace {

/// Every line of an entry may hold its own copy of all stops defined before it.
constexpr std::size_t kMaxTabs = 128;

}  // namespace

FormatLine FormatLine::changeAll(int left, int firstLeft, int right, int stdTabWidth) const {
    FormatLine changed = *this;
    changed.left_ = left;
    changed.tempLeft_ = left;
    changed.firstLeft_ = firstLeft;
    changed.right_ = right;
    changed.stdTabWidth_ = stdTabWidth;
    return changed;
}

FormatLine FormatLine::changeBounds(int left, int firstLeft, int right) const {
    return changeAll(left, firstLeft, right, stdTabWidth_);
}

FormatLine FormatLine::changeStdTabs(int width) const {
    FormatLine changed = *this;
    changed.stdTabWidth_ = width;
    return changed;
}

FormatLine FormatLine::setTempLeft(int x) const {
    FormatLine changed = *this;
    changed.tempLeft_ = x == 0 ? left_ : x;
    return changed;
}

FormatLine FormatLine::addTab(const Tab& tab, std::string_view name) const {
    FormatLine changed = *this;
    changed.insertTab(tab, name);
    return changed;
}

FormatLine FormatLine::deleteTab(std::string_view name) const {
    FormatLine changed = *this;
    changed.removeTab(name);
    return changed;
}

FormatLine FormatLine::deleteAllTabs() const {
    // Only the bounds and the standard width are carried over, so a temporary left border ends
    // along with the stops.
    return FormatLine().changeAll(left_, firstLeft_, right_, stdTabWidth_);
}

void FormatLine::insertTab(const Tab& tab, std::string_view name) {
    // Removal comes before the size check, so a full list can still replace a named stop. A stop
    // that would be the 129th is dropped silently.
    if (!name.empty()) removeTab(name);
    if (tabs_.size() == kMaxTabs) return;

    const auto positionOf = [](const NamedTab& stop) { return stop.tab.position; };
    const auto [first, end] = std::ranges::equal_range(tabs_, tab.position, {}, positionOf);
    // A named stop was removed above, so this match concerns unnamed ones: repeating one at the
    // same position adds nothing.
    if (first != end && first->name == name) return;
    tabs_.insert(end, {tab, std::string(name)});
}

void FormatLine::removeTab(std::string_view name) {
    // An empty name matches the leftmost unnamed stop.
    const auto found = std::ranges::find(tabs_, name, &NamedTab::name);
    if (found != tabs_.end()) tabs_.erase(found);
}

const Tab* FormatLine::findTab(std::string_view name) const {
    const auto found = std::ranges::find(tabs_, name, &NamedTab::name);
    return found == tabs_.end() ? nullptr : &found->tab;
}

Tab FormatLine::createTab(int pen) const {
    for (const NamedTab& stop : tabs_) {
        // The stops are sorted, so if this one is not left of the right bound, no later one is
        // either.
        if (stop.tab.position > pen) return stop.tab.position < right_ ? stop.tab : fallback(pen);
    }
    return pen < tempLeft_ ? Tab{tempLeft_} : regularStop(pen);
}

Tab FormatLine::createTab(std::string_view name, int pen, HAlignType alignment) const {
    Tab tab = name.empty() ? createTab(pen) : namedStop(name, pen);
    if (alignment != HAlignType::Standard) tab.alignment = alignment;
    return tab;
}

Tab FormatLine::namedStop(std::string_view name, int pen) const {
    const auto ahead = [&](int x) { return pen < x ? Tab{x} : fallback(pen); };
    if (name == TabInstr::LEFT_BORDER_TAB) return ahead(tempLeft_);
    if (name == TabInstr::LEFT_COUNTER_TAB) return ahead(tempLeft_ - 1);
    if (name == TabInstr::EIGHT_TAB) return regularStop(pen);

    const Tab* tab = findTab(name);
    // A pen exactly on the named stop stays there, whereas the other stops must lie ahead of it.
    return tab && pen <= tab->position ? *tab : fallback(pen);
}

Tab FormatLine::regularStop(int pen) const {
    if (stdTabWidth_ == 0) return fallback(pen);
    // With a width of 100, pen 250 goes to 300, and pen 300 to 400. If the right bound is 300, pen
    // 250 falls back to 262 instead. The check for 0 above prevents a division by zero.
    const int x = stdTabWidth_ * ((pen + stdTabWidth_) / stdTabWidth_);
    return pen < x && x < right_ ? Tab{x} : fallback(pen);
}

Tab FormatLine::fallback(int pen) const {
    // Integer division: a width of 100 adds 12, and widths from 0 to 7 leave the pen where it is.
    return {pen + stdTabWidth_ / 8};
}

void FormatLine::draw(GUICanvas& canvas, GUIPoint origin) const {
    constexpr int kTop = -15;
    constexpr int kMiddle = -5;
    constexpr int kBottom = 5;
    const auto mark = [&](int x, int top, int bottom) {
        canvas.drawLine({origin.x + x, origin.y + top}, {origin.x + x, origin.y + bottom},
                        GUIStyle::darkLine());
    };

    mark(firstLeft_, kTop, kMiddle);
    mark(left_, kMiddle, kBottom);
    mark(right_, kTop, kBottom);
    for (const NamedTab& stop : tabs_) {
        mark(stop.tab.position, kTop, kBottom);
    }
}

FormatLineList::FormatLineList() : initial_(std::make_shared<FormatLine>()) {}

FormatLineRef FormatLineList::last() {
    // Only expired entries at the back are dropped here; those further in front wait for the sweep
    // in `change`.
    while (!lines_.empty() && lines_.back().expired()) {
        lines_.pop_back();
    }
    return lines_.empty() ? initial_ : lines_.back().lock();
}

FormatLineRef FormatLineList::change(const FormatLineRef& current, FormatLine wanted) {
    if (*current == wanted) return current;

    // Released entries are swept out when the list would grow, which keeps appending cheap.
    if (lines_.size() == lines_.capacity()) {
        std::erase_if(lines_, [](const auto& line) { return line.expired(); });
        lines_.reserve(2 * lines_.size());
    }
    FormatLineRef line = std::make_shared<FormatLine>(std::move(wanted));
    // The list holds a weak reference, so the entry expires once the last holder of the returned
    // line lets go.
    lines_.push_back(line);
    return line;
}
