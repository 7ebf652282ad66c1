#pragma once

#include <iosfwd>
#include <memory>
#include <string_view>
#include <vector>

#include "base/geometry/geometry.h"
#include "markup/style/styleattrs.h"
#include "view/drawing/guistyle.h"

class AtomStyle;
class GUICanvas;

/// One nesting of active styles, with its effective attributes. All atoms and glyphs in the same
/// nesting share a node. A tree only grows; it must outlive its atoms, and its styles must outlive
/// it.
class StyleTree {
public:
    /// No node lies deeper, which bounds every recursion over the tree.
    static constexpr int kMaxDepth = 200;

    /// A root. It keeps the attributes that `style` has now.
    explicit StyleTree(const AtomStyle* style);

    StyleTree(const StyleTree&) = delete;
    StyleTree& operator=(const StyleTree&) = delete;

    /// The effective attributes.
    const StyleAttrs& attrs() const { return attrs_; }
    const AtomStyle* style() const { return style_; }
    StyleTree* parent() const { return parent_; }
    int depth() const { return depth_; }

    /// The drawing parameters for the effective attributes: not selected, without a colour index.
    const GUIStyle& guiStyle() const { return guiStyle_; }
    GUIStyle& guiStyle() { return guiStyle_; }

    /// The child for the style, found by name or made. Null for a null style or at `kMaxDepth`.
    StyleTree* addStyle(const AtomStyle* style);

    /// The node for this nesting less the innermost style of that name; this node when no such
    /// style is active. `changed` becomes false then, and true when inner styles had to be nested
    /// anew. The root's style cannot be taken away.
    StyleTree* deactivateStyle(const AtomStyle* style, bool* changed = nullptr);

    /// As `deactivateStyle`, but always sets `changed`, and recombines a new nesting.
    StyleTree* removeStyle(const AtomStyle* style, bool* changed = nullptr);

    /// Computes the effective attributes again, from the root down to this node.
    void combine();

    /// The same for this node and all below it, after styles or fonts have changed.
    void recombineAll();

    /// The box of one blank, measured once for each canvas in turn.
    const GUIRect& getSpaceRect(GUICanvas& canvas) const;

    /// One line for each node of the subtree, for diagnosis.
    void print(std::ostream& out, int indent = 0) const;

private:
    StyleTree* nestWithout(std::string_view name);
    void recombine();

    StyleAttrs attrs_;
    GUIStyle guiStyle_;
    const AtomStyle* style_;
    StyleTree* parent_ = nullptr;
    int depth_ = 0;
    std::vector<std::unique_ptr<StyleTree>> children_;  ///< Sorted by name.

    mutable GUIRect spaceRect_;
    mutable const GUICanvas* measuredOn_ = nullptr;
};
