#include "markup/style/styletree.h"

#include <algorithm>
#include <ostream>

#include "markup/style/atomstyle.h"
#include "view/drawing/guicanvas.h"

namespace {

GUIStyle drawingStyleOf(const StyleAttrs& attrs) {
    GUIStyle style;
    style.drawStyle = static_cast<std::int16_t>(attrs.displayBaseStyle.value + 1u);
    style.displayFlags = attrs.displayStyle.mask();
    style.scale = static_cast<std::uint16_t>(attrs.scale.value);
    style.color = attrs.color.color;
    return style;
}

}  // namespace

StyleTree::StyleTree(const AtomStyle* style)
    : attrs_(*style), guiStyle_(drawingStyleOf(attrs_)), style_(style) {}

StyleTree* StyleTree::addStyle(const AtomStyle* style) {
    if (!style || depth_ >= kMaxDepth) return nullptr;

    const auto place = std::partition_point(
        children_.begin(), children_.end(),
        [style](const auto& child) { return child->style_->name() < style->name(); });
    if (place != children_.end() && (*place)->style_->name() == style->name()) return place->get();

    auto child = std::make_unique<StyleTree>(style);
    child->parent_ = this;
    child->depth_ = depth_ + 1;
    child->recombine();
    return children_.insert(place, std::move(child))->get();
}

/// Null when no style of that name is active.
StyleTree* StyleTree::nestWithout(std::string_view name) {
    if (!parent_) return nullptr;
    if (style_->name() == name) return parent_;
    StyleTree* outer = parent_->nestWithout(name);
    return outer ? outer->addStyle(style_) : nullptr;
}

StyleTree* StyleTree::deactivateStyle(const AtomStyle* style, bool* changed) {
    if (style && parent_ && style_->name() == style->name()) return parent_;

    StyleTree* rest = style ? nestWithout(style->name()) : nullptr;
    if (changed) *changed = rest != nullptr;
    return rest ? rest : this;
}

StyleTree* StyleTree::removeStyle(const AtomStyle* style, bool* changed) {
    bool nestedAnew = false;
    StyleTree* rest = deactivateStyle(style, &nestedAnew);
    if (nestedAnew) rest->combine();
    if (changed) *changed = nestedAnew;
    return rest;
}

void StyleTree::recombine() {
    attrs_ = *style_;
    attrs_.combineWithAttrs(parent_->attrs_);
    guiStyle_ = drawingStyleOf(attrs_);
    measuredOn_ = nullptr;
}

void StyleTree::combine() {
    if (!parent_) return;
    parent_->combine();
    recombine();
}

void StyleTree::recombineAll() {
    if (parent_) recombine();
    measuredOn_ = nullptr;
    for (const auto& child : children_) {
        child->recombineAll();
    }
}

const GUIRect& StyleTree::getSpaceRect(GUICanvas& canvas) const {
    if (measuredOn_ != &canvas) {
        GUIStyle style = drawingStyleOf(attrs_);
        style.color = GUIColor();
        spaceRect_ = canvas.getSpaceRect(1, style);
        measuredOn_ = &canvas;
    }
    return spaceRect_;
}

void StyleTree::print(std::ostream& out, int indent) const {
    out << this << "  " << std::string(indent, ' ') << '\n';
    for (const auto& child : children_) {
        child->print(out, indent + 1);
    }
}
