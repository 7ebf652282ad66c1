/*
 * Resolves what a style leaves open against the style around it. StyleAttrs::combineWithAttrs
 * hands each attribute to its own rule, and the parent must already be resolved, so a chain of
 * styles is worked out from the root inwards. A Complete record serves as that root.
 */
#include "markup/style/styleattrs.h"

#include <algorithm>
#include <bit>
#include <limits>

namespace {

/// Only anchor types below this one have a colour of their own.
constexpr int kColoredAnchorTypes = 16;

// The scale is missing because it has its own combining rule and must start at 100 percent, not at
// the zero that the constructor gives these numbers.
constexpr NumberAttr StyleAttrs::*kNumbers[] = {
    &StyleAttrs::displayBaseStyle, &StyleAttrs::left,  &StyleAttrs::firstLeft, &StyleAttrs::right,
    &StyleAttrs::before,           &StyleAttrs::after, &StyleAttrs::lineSpace,
};

int saturated(std::int64_t value) {
    using Limits = std::numeric_limits<int>;
    return static_cast<int>(std::clamp<std::int64_t>(value, Limits::min(), Limits::max()));
}

// The parent is widened to 64 bits, so the sum cannot overflow before it is clamped.
int sum(std::int64_t parent, int own) {
    return saturated(parent + own);
}

int percentOf(std::int64_t parent, int own) {
    // Adding 50 rounds a positive result to the nearest whole number: 85 percent of 50 is (4250 +
    // 50) / 100 = 43.
    return saturated((parent * own + 50) / 100);
}

}  // namespace

void NumberAttr::combineWith(const NumberAttr& parent) {
    switch (kind) {
        case Kind::Unset:
            *this = parent.kind == Kind::Percent ? parent : absolute(parent.value);
            break;
        case Kind::Absolute: break;
        // A relative 300 inside 200 becomes an absolute 500, ready to serve as the parent of the
        // next style.
        case Kind::Relative: *this = absolute(sum(parent.value, value)); break;
        case Kind::Percent: value = percentOf(parent.value, value); break;
    }
}

void ScaleAttr::combineWith(const ScaleAttr& parent) {
    switch (kind) {
        case Kind::Unset: *this = parent; break;
        case Kind::Absolute: kind = Kind::Percent; break;
        case Kind::Relative: value = sum(parent.value, value); break;
        case Kind::Percent: value = percentOf(parent.value, value); break;
    }
}

ColorAttr ColorAttr::rgb(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    return {GUIColor(red, green, blue), true};
}

void AnchorLayerAttr::addLayer(int type) {
    // Type 40 takes slot 8 and marks it as high.
    present.set(type % kSlots, FlagState::True);
    if (type >= kSlots) high.set(type % kSlots, FlagState::True);
}

int AnchorLayerAttr::layerCount() const {
    return std::popcount(present.mask());
}

int AnchorLayerAttr::drawnLayers() const {
    const bool colored = anchorType >= 0 && anchorType < kColoredAnchorTypes;
    // The range check comes first because it also keeps kNoAnchor, which is -1, from being used as
    // a shift count.
    return layerCount() + (colored && !(present.mask() >> anchorType & 1));
}

void AnchorLayerAttr::combineWith(const AnchorLayerAttr& parent) {
    if (parent.anchorType != kNoAnchor) {
        // The outer anchor wins the type. With 5 inside 3, 5 becomes a layer and 3 the type, so
        // the own type must be saved before it is overwritten.
        if (anchorType != kNoAnchor) addLayer(anchorType);
        anchorType = parent.anchorType;
    }
    present.combineWith(parent.present);
    high.combineWith(parent.high);
}

StyleAttrs::StyleAttrs(StyleType type) {
    if (type != StyleType::Complete) return;
    for (const auto number : kNumbers) {
        // Absolute zeros give relative numbers further in something to add to.
        this->*number = NumberAttr::absolute(0);
    }
    displayStyle.setAll(FlagState::False);
    alignment = {HAlignType::Left, VAlignType::Base, FillType::No, FillType::No};
    breakEnable = FlagState::False;
}

void StyleAttrs::combineWithAttrs(const StyleAttrs& parent) {
    for (const auto number : kNumbers) {
        (this->*number).combineWith(parent.*number);
    }
    scale.combineWith(parent.scale);
    anchorLayers.combineWith(parent.anchorLayers);
    displayStyle.combineWith(parent.displayStyle);
    alignment.combineWith(parent.alignment);
    breakEnable = combineFlag(breakEnable, parent.breakEnable);
    if (!color.defined) color = parent.color;
}
