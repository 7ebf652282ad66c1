/*
 * Provides the fixture on which the layout tests build a page by hand, lay it out and question it.
 * A stack of open atoms decides where the next atom, text or instruction goes, and a running
 * offset gives it its position. A test first builds, then calls layout or show, which close
 * everything that is open, and only then draws, hits or moves the caret. After that, further
 * building needs startOver. Styles, canvas and format lines are shared by all the atoms of a test.
 */
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <functional>

#include "layout/atoms/pictureatom.h"
#include "layout/atoms/wordatom.h"
#include "layout/format/paragraphinstr.h"
#include "layout/lines/pageatom.h"
#include "layout/lines/paragraphatom.h"
#include "layout/table/tableatom.h"
#include "layout/table/tableinstr.h"
#include "markup/style/atomstyle.h"
#include "markup/style/styletree.h"
#include "support/fixedcanvas.h"

// Lets GoogleTest print the offset in its failure messages. It is found through the namespace of
// the argument, so it has to stay beside AtomPosition.
inline void PrintTo(const AtomPosition& position, std::ostream* out) {
    *out << position.offset();
}

/// Builds a page atom by atom. Every character, picture and instruction takes one position.
class HandBuiltPage : public testing::Test {
protected:
    using Margin = AtomBase::Margin;
    using StyleChange = std::function<void(StyleAttrs&)>;

    // The returned pointer stays valid while further styles are added, and the running number
    // gives each style a name of its own.
    const AtomStyle* style(const StyleChange& change) {
        AtomStyle& made = styles_.emplace_back("style" + std::to_string(styles_.size()));
        change(made);
        return &made;
    }
    // Hangs the new style below plain, so what the change leaves unset can come from there.
    StyleTree* styled(const StyleChange& change) { return plain.addStyle(style(change)); }
    StyleTree* flagged(BitField8Attr::Flag flag) {
        return styled([&](StyleAttrs& attrs) { attrs.displayStyle.set(flag, FlagState::True); });
    }
    StyleTree* indented(int left, int firstLeft = 0) {
        return styled([&](StyleAttrs& attrs) {
            attrs.left = NumberAttr::absolute(left);
            attrs.firstLeft = NumberAttr::absolute(firstLeft);
        });
    }

    // Destroys the old page together with its atoms, so references to them end here. The stack
    // must then point to the new page, while styles and format lines remain.
    void startOver() {
        page = std::make_unique<PageAtom>(0, &plain, kBufferSize);
        open_ = {page.get()};
        offset = 0;
    }

    /// Starts an atom inside the innermost open one.
    template <typename Atom, typename... Arguments>
    Atom& open(Arguments&&... arguments) {
        auto atom = std::make_unique<Atom>(offset, std::forward<Arguments>(arguments)...);
        // Taken before the move, since the parent owns the atom from the next line on.
        Atom& result = *atom;
        EXPECT_TRUE(open_.back()->expandAtom(std::move(atom)));
        open_.push_back(&result);
        return result;
    }
    // The atom ends at the current offset, so the positions it covers must be counted before this
    // call.
    void close() {
        open_.back()->setFinished(offset);
        open_.pop_back();
    }

    template <typename Instr, typename... Arguments>
    void instr(Arguments&&... arguments) {
        EXPECT_TRUE(open_.back()->addFormatInstr(std::make_unique<Instr>(offset++, arguments...)));
    }

    /// Appends to the open word.
    void chunk(std::string_view text, StyleTree* tree = nullptr) {
        // The characters go into the buffer of the page, which all of its words share. Without a
        // style of its own, the text gets the plain one.
        EXPECT_TRUE(open_.back()->expandAtom(text, offset, DataFormat::Text, tree ? tree : &plain,
                                             page->buffer()));
        offset += static_cast<int>(text.size());
    }
    // A control word takes no position and brings no text, so it needs no buffer and the offset
    // stays.
    void control(std::string_view word, StyleTree* tree = nullptr) {
        open_.back()->expandAtom(word, offset, DataFormat::Control, tree ? tree : &plain, nullptr);
    }

    WordAtom& word(std::string_view text, StyleTree* tree = nullptr) {
        WordAtom& atom = open<WordAtom>();
        chunk(text, tree);
        close();
        return atom;
    }

    /// Words, in which "\t" is a tab and "\n" a line break.
    void words(std::string_view text, StyleTree* tree = nullptr) {
        while (!text.empty()) {
            // A word keeps the blanks behind it: "ab  \tc" gives the word "ab  ", a tab and the
            // word "c". Both searches return npos at the end of the text, which min turns into its
            // size.
            const std::size_t letters = std::min(text.find_first_of(" \t\n"), text.size());
            const std::size_t length = std::min(text.find_first_not_of(' ', letters), text.size());
            if (text[0] == '\t') instr<TabUseInstr>("", HAlignType::Standard);
            if (text[0] == '\n') instr<BreakLineInstr>();
            if (length > 0) word(text.substr(0, length), tree);
            // A tab or break has length 0 here, so at least one character must go or the loop
            // would not end.
            text.remove_prefix(std::max<std::size_t>(length, 1));
        }
    }

    PictureAtom& picture(RefPtr<GUIImage> image, int width = 0, int height = 0,
                         StyleTree* tree = nullptr) {
        PictureAtom& atom = open<PictureAtom>(tree ? tree : &plain, image, width, height, "");
        // Counted before closing, so that the picture covers its one position.
        ++offset;
        close();
        return atom;
    }

    // Leaves the paragraph open for words and pictures; paragraph() is the variant that fills and
    // closes it.
    ParagraphAtom& openParagraph(StyleTree* tree = nullptr) {
        return open<ParagraphAtom>(tree ? tree : &plain, formatLines);
    }
    ParagraphAtom& paragraph(std::string_view text, StyleTree* tree = nullptr) {
        ParagraphAtom& atom = openParagraph(tree);
        words(text, tree);
        close();
        // The end of the paragraph takes a position too, so the next atom starts one further on.
        ++offset;
        return atom;
    }

    // The size instruction takes the first position of the table, so the first cell starts one
    // behind it. The table stays open for its cells.
    TableAtom& openTable(int columns, int rows, const TableInfo& info = {}) {
        TableAtom& atom = open<TableAtom>(&plain, info);
        instr<TableSizeInstr>(columns, rows);
        return atom;
    }
    TableItemAtom& cell(std::string_view text, const TableItemInfo& info = {}) {
        TableItemAtom& atom = open<TableItemAtom>(&plain, info);
        // An empty cell gets no paragraph, but still takes one position below.
        if (!text.empty()) paragraph(text);
        close();
        ++offset;
        return atom;
    }

    /// Cells, in which "/" starts a row, and "<" and "^" widen the cell on the left and above.
    void cells(std::initializer_list<std::string_view> texts) {
        for (const std::string_view text : texts) {
            if (text == "/") {
                instr<TableRowInstr>();
            } else if (text == "<" || text == "^") {
                instr<TableExpandInstr>(text == "^");
            } else {
                cell(text);
            }
        }
    }

    /// Closes what is open, and lays the page out as a window does.
    GUIRect layout(int width) {
        // Closes the page as well, so nothing is left to build into. A second call finds the stack
        // empty and merely lays out again.
        while (!open_.empty()) {
            close();
        }
        // Makes a repeated call compute everything anew, for instance for another width.
        page->formatChanged(AtomBase::ChangeType::Width);
        // The height is unlimited, so the page must fit however many lines it gets.
        EXPECT_EQ(page->getBreakPos(canvas, {0, width, 0, INT_MAX}).fit, Fit::Fits);
        return page->getDrawRectangle(canvas).value();
    }

    std::string draw(const GUIRect& clip = kEverywhere, const AtomRange& range = AtomRange::ALL) {
        // Removes what earlier passes recorded, so the result describes this one alone.
        canvas.clear();
        EXPECT_TRUE(page->draw(canvas, {0, 0}, clip, AtomPosition::STARTOFALL,
                               AtomPosition::ENDOFALL, true, range));
        return canvas.placedTexts();
    }
    std::string show(int width) {
        layout(width);
        return draw();
    }

    // The range is empty, from the position to itself. Where the page has no rectangle for it, an
    // empty one is returned.
    GUIRect caretAt(AtomPosition position) {
        return page->getRangeRectangle(canvas, {position, position}, true).value_or(GUIRect());
    }
    std::optional<AtomPosition> move(AtomPosition position, Margin direction,
                                     AtomSelection unit = AtomSelection::Character,
                                     int distance = 0) {
        // Up and left count as backward. The caret rectangle passed along tells a move where it
        // starts.
        const bool backward = direction == Margin::Top || direction == Margin::Left;
        return page->createAtomPosition(
            position, {direction, unit, backward, &canvas, distance, caretAt(position)});
    }

    /// The positions that a caret passes until it can go no further.
    std::vector<int> walk(AtomPosition position, Margin direction,
                          AtomSelection unit = AtomSelection::Character) {
        std::vector<int> passed;
        // Caps the list at one entry more than there are positions, so a caret going in circles
        // fails the comparison instead of hanging the test.
        for (auto next = move(position, direction, unit); next && std::ssize(passed) <= offset;
             next = move(*next, direction, unit)) {
            passed.push_back(next->offset());
        }
        return passed;
    }

    static constexpr std::size_t kBufferSize = 100'000;
    static constexpr GUIRect kEverywhere{-9999, 9999, -9999, 9999};

    FixedCanvas canvas;
    FormatLineList formatLines;
    AtomStyle basis{"basis", StyleAttrs(StyleAttrs::StyleType::Complete)};
    StyleTree plain{&basis};
    // Stands behind the styles and format lines that its atoms refer to, so it is destroyed before
    // them, and ahead of open_, whose initializer reads it.
    std::unique_ptr<PageAtom> page = std::make_unique<PageAtom>(0, &plain, kBufferSize);
    int offset = 0;

private:
    // A deque, because it does not move its elements when it grows at the end and the style tree
    // refers to them by address.
    std::deque<AtomStyle> styles_;
    // The innermost open atom is last, and the page lies at the bottom.
    std::vector<AtomBase*> open_{page.get()};
};
