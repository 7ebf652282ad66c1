#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/geometry/geometry.h"
#include "markup/style/alignment.h"

class GUICanvas;

struct Tab {
    int position = 0;
    HAlignType alignment = HAlignType::Standard;

    bool operator==(const Tab&) const = default;
};

/// The bounds and tab stops of a paragraph's lines, in pixels from the left edge of the rectangle
/// that it is laid out in. Lines share them through `FormatLineRef` and never change them in place.
class FormatLine {
public:
    /// Where the lines after the first start, unless `tempLeft` says otherwise.
    int left() const { return left_; }
    int tempLeft() const { return tempLeft_; }
    int firstLeft() const { return firstLeft_; }
    int right() const { return right_; }
    int stdTabWidth() const { return stdTabWidth_; }
    int getFreeWidth(int x) const { return right_ - x; }

    // Changed copies. New bounds end a temporary left border.

    [[nodiscard]] FormatLine changeAll(int left, int firstLeft, int right, int stdTabWidth) const;
    [[nodiscard]] FormatLine changeBounds(int left, int firstLeft, int right) const;
    [[nodiscard]] FormatLine changeStdTabs(int width) const;

    /// 0 stands for the left bound.
    [[nodiscard]] FormatLine setTempLeft(int x) const;

    [[nodiscard]] FormatLine addTab(const Tab& tab, std::string_view name = {}) const;
    [[nodiscard]] FormatLine deleteTab(std::string_view name) const;
    [[nodiscard]] FormatLine deleteAllTabs() const;

    /// Replaces the stop of that name, unless the name is empty.
    void insertTab(const Tab& tab, std::string_view name);
    void removeTab(std::string_view name);
    const Tab* findTab(std::string_view name) const;

    /// The first stop behind the pen. When there is none to go to, the pen moves on by an eighth of
    /// the standard width.
    Tab createTab(int pen) const;

    /// The same for the named stop. An alignment other than `Standard` overrules the stop's.
    Tab createTab(std::string_view name, int pen, HAlignType alignment) const;

    /// Marks the bounds and stops on the canvas, for diagnosis.
    void draw(GUICanvas& canvas, GUIPoint origin) const;

    bool operator==(const FormatLine&) const = default;

private:
    struct NamedTab {
        Tab tab;
        std::string name;

        bool operator==(const NamedTab&) const = default;
    };

    Tab namedStop(std::string_view name, int pen) const;
    Tab regularStop(int pen) const;
    Tab fallback(int pen) const;

    std::vector<NamedTab> tabs_;  ///< From left to right.
    int left_ = 0;
    int tempLeft_ = 0;
    int firstLeft_ = 0;
    int right_ = 0;
    int stdTabWidth_ = 100;
};

using FormatLineRef = std::shared_ptr<const FormatLine>;

/// The format lines that a document's paragraphs use. Each paragraph starts from the newest, which
/// is how tab stops carry over from one to the next. Must outlive any layout of those paragraphs.
class FormatLineList {
public:
    FormatLineList();
    FormatLineList(const FormatLineList&) = delete;
    FormatLineList& operator=(const FormatLineList&) = delete;

    /// The newest that is still in use; at first one with all bounds 0.
    FormatLineRef last();

    /// `current` when it equals `wanted`; otherwise a new entry, listed for as long as it is held.
    FormatLineRef change(const FormatLineRef& current, FormatLine wanted);

private:
    FormatLineRef initial_;
    std::vector<std::weak_ptr<const FormatLine>> lines_;
};
