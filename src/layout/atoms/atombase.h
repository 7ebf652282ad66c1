#pragma once

#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "layout/atoms/atomtypes.h"
#include "view/glyphs/overlayattributes.h"

class AtomStyle;
class EventReceiverBase;
class FormatInstr;
class GUICanvas;
class GUIImage;
class RefCountedBuffer;
class StyleTree;

/// Names the role in which a container is handed an atom, such as a list item its counter.
struct AtomSubGroupName {
    AtomType type = 0;
    std::string name;
};

/// A node of the tree that shows an entry: a page at the root, paragraphs and tables below it,
/// words and pictures as leaves.
///
/// A tree is built, finished with `setFinished`, laid out with `getBreakPos` on its root, and only
/// then drawn, hit-tested and asked for rectangles and text. An atom's coordinates have y = 0 on
/// its (first) baseline. `from` and `to` pick the part of the atom to work on; with `hyphen`, a
/// part that ends inside a word ends in "-".
class AtomBase {
public:
    /// A side of an atom, and the direction in which a caret moves.
    enum class Margin { Top, Bottom, Left, Right };

    enum class ChangeType {
        Fonts,  ///< Everything has to be measured again.
        Width,  ///< Only the lines have to be broken again.
    };

    enum class ReformatNeedType { ImageArrived };

    struct CaretMove {
        Margin direction = Margin::Right;
        AtomSelection unit = AtomSelection::Character;

        /// A move by `Boundary` then ends at the first leaf, not at the container's own start.
        bool backward = false;

        // Only for moves up and down.
        GUICanvas* canvas = nullptr;
        int distance = 0;  ///< Pixels to move by; 0 for one line.
        GUIRect caret{0, 0, 0, 0};

        bool isVertical() const { return direction == Margin::Top || direction == Margin::Bottom; }
        bool isForward() const { return direction == Margin::Bottom || direction == Margin::Right; }
    };

    struct HitTest {
        GUIPoint point{0, 0};
        AtomSelection unit = AtomSelection::Character;
        bool mustBeInside = false;  ///< A point beside the leaves hits nothing.
    };

    explicit AtomBase(int startOffset) : startOffset_(startOffset) {}
    AtomBase& operator=(const AtomBase&) = delete;
    virtual ~AtomBase() = default;

    virtual AtomType getAtomType() const { return 0; }
    bool isContainer() const { return (getAtomType() & kContainerBit) != 0; }
    virtual EventReceiverBase* getUIEventRcvr() { return nullptr; }

    /// The atom covers both. The end is -1 until the atom is finished.
    int getStartOffset() const { return startOffset_; }
    int getEndOffset() const { return endOffset_; }
    AtomPosition createAtomStart() const { return startOffset_; }
    AtomPosition createAtomEnd() const { return endOffset_; }

    /// The leaf for a position, or a container without children. Null when `root` is null or a
    /// leaf.
    static AtomBase* findLeaveAtom(AtomBase* root, AtomPosition position);

    // Building. False means that the atom refuses what it is offered. The `unique_ptr`s are moved
    // from only when it accepts.

    virtual bool expandAtom(std::string_view text, int offset, DataFormat format, StyleTree* style,
                            RefCountedBuffer* buffer);
    virtual bool expandAtom(std::unique_ptr<AtomBase>&& child);
    virtual bool expandWithNamedAtom(const AtomSubGroupName& name,
                                     std::unique_ptr<AtomBase>&& atom);
    virtual bool addFormatInstr(std::unique_ptr<FormatInstr>&& instr);
    virtual bool updateAtomStyle(int offset, StyleTree* style);
    virtual bool setFinished(int endOffset);

    /// A new atom, not laid out, for what lies in the range; null when nothing does. Leaves and
    /// tables are copied whole. The characters stay in the page's buffer, which a copied page
    /// shares.
    virtual std::unique_ptr<AtomBase> copy(AtomPosition from, AtomPosition to) const;

    // Styles and marks, from `from` up to but without `to`.

    virtual bool addAtomStyle(const AtomStyle* style, AtomPosition from, AtomPosition to) = 0;
    virtual bool removeAtomStyle(const AtomStyle* style, AtomPosition from, AtomPosition to) = 0;
    virtual bool addAtomAttrs(OverlayAttributes attrs, AtomPosition from, AtomPosition to) = 0;
    virtual bool removeAtomAttrs(OverlayAttributes attrs, AtomPosition from, AtomPosition to) = 0;

    /// Null only for a word without text that is asked directly.
    virtual StyleTree* getActiveStyle(AtomPosition position) const = 0;
    virtual OverlayAttributes getAtomAttrs(AtomPosition position) const = 0;

    /// For atoms that show the selection by other means than marks.
    virtual void changeSelection(const AtomRange&, AtomPosition) {}

    // Layout.

    /// Lays the atom out in `bounds`, from `from` on.
    virtual BreakResult getBreakPos(GUICanvas& canvas, const GUIRect& bounds,
                                    AtomPosition from = AtomPosition::STARTOFALL) = 0;

    /// Where the atom goes on after a line has ended at `position`; empty when nothing is left.
    virtual std::optional<AtomPosition> createNextStartPos(AtomPosition position) const;

    /// Overwrites the atom's layout. Empty when it cannot be laid out at any width.
    virtual std::optional<MinMaxRectangle> getMinMaxRectangle(GUICanvas& canvas);

    /// Discards the layout, of the whole atom or of what the range touches.
    virtual void formatChanged(ChangeType change) = 0;
    virtual void formatChanged(const AtomRange& range);

    /// Whether the atom shows the image. If so, `range` is widened to what has to be laid out
    /// again; a range that starts at `ENDOFALL` counts as empty. It may be null.
    virtual bool isReformatNeeded(ReformatNeedType need, const GUIImage* image, AtomRange* range);

    /// The room that the atom wants free on one side, in pixels.
    virtual int getSpace(Margin margin, GUICanvas& canvas,
                         AtomPosition from = AtomPosition::STARTOFALL,
                         AtomPosition to = AtomPosition::ENDOFALL) = 0;

    /// The number of gaps that justification may widen.
    virtual int getCountHSpace(AtomPosition from, AtomPosition to) const = 0;
    virtual int getCountVSpace(AtomPosition from, AtomPosition to) const = 0;

    // Geometry. A rectangle is empty while the atom is not laid out far enough.

    virtual std::optional<GUIRect> getDrawRectangle(GUICanvas& canvas,
                                                    AtomPosition from = AtomPosition::STARTOFALL,
                                                    AtomPosition to = AtomPosition::ENDOFALL,
                                                    bool hyphen = false) = 0;

    /// The box around `range`, or with `caret` a box one pixel wide at the range's end.
    virtual std::optional<GUIRect> getRangeRectangle(GUICanvas& canvas, const AtomRange& range,
                                                     bool caret,
                                                     AtomPosition from = AtomPosition::STARTOFALL,
                                                     AtomPosition to = AtomPosition::ENDOFALL,
                                                     bool hyphen = false);

    virtual std::optional<AtomPosition> hitAt(GUICanvas& canvas, const HitTest& hit,
                                              AtomPosition from = AtomPosition::STARTOFALL,
                                              AtomPosition to = AtomPosition::ENDOFALL);

    /// Where a caret at `position` moves to; empty when it would leave the atom, which a move by
    /// `Boundary` never does.
    virtual std::optional<AtomPosition> createAtomPosition(AtomPosition position,
                                                           const CaretMove& move);

    /// Draws the leaves that touch `range` with the atom's (0, 0) at `origin`. `clip` is in the
    /// atom's coordinates: a container skips the lines outside it, a leaf fills it with its
    /// background. False when the atom is not laid out or has nothing to draw with.
    virtual bool draw(GUICanvas& canvas, GUIPoint origin, const GUIRect& clip,
                      AtomPosition from = AtomPosition::STARTOFALL,
                      AtomPosition to = AtomPosition::ENDOFALL, bool hyphen = true,
                      const AtomRange& range = AtomRange::ALL) = 0;

    // Text.

    /// The text as it is laid out, up to and including the character at `to`.
    virtual std::string getTextData(AtomPosition from = AtomPosition::STARTOFALL,
                                    AtomPosition to = AtomPosition::ENDOFALL,
                                    bool hyphen = false) const = 0;

    /// Appends the runs of characters in the range.
    virtual void getTextGlyphStarts(std::vector<GlyphSpan>& spans, AtomPosition from,
                                    AtomPosition to) const = 0;

    /// A dump for diagnosis.
    virtual std::ostream& displayAtomTree(std::ostream& out, int indent) const;

protected:
    AtomBase(const AtomBase&) = default;

    /// Whether `copy` has anything to copy.
    bool overlaps(AtomPosition from, AtomPosition to) const {
        return from < endOffset_ && startOffset_ < to;
    }

    /// Ends a line of the dump with the atom's identity and offset.
    std::ostream& displayPosition(std::ostream& out) const;

private:
    int startOffset_;
    int endOffset_ = -1;
};
