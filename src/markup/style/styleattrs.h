#pragma once

#include <cstdint>

#include "markup/style/alignment.h"
#include "markup/style/flagset.h"
#include "view/drawing/guicolor.h"

/// A number that a style leaves unset, sets, or derives from the enclosing style's.
struct NumberAttr {
    enum class Kind { Unset, Absolute, Relative, Percent };

    static const NumberAttr UNDEFINED;
    static constexpr NumberAttr absolute(int value) { return {Kind::Absolute, value}; }
    static constexpr NumberAttr relative(int value) { return {Kind::Relative, value}; }
    static constexpr NumberAttr percent(int value) { return {Kind::Percent, value}; }

    Kind kind = Kind::Unset;
    int value = 0;

    void combineWith(const NumberAttr& parent);
    bool operator==(const NumberAttr&) const = default;
};

inline constexpr NumberAttr NumberAttr::UNDEFINED{};

/// A font scale in percent; by default 100 percent of the enclosing scale.
struct ScaleAttr : NumberAttr {
    constexpr ScaleAttr(NumberAttr number = percent(100)) : NumberAttr(number) {}

    void combineWith(const ScaleAttr& parent);
};

/// The display flags; `mask()` has the bits of `GUIStyle::displayFlags`.
struct BitField8Attr : FlagSet<std::uint8_t> {
    enum Flag {
        kBold,
        kUnderline,
        kItalic,
        kStrikeThrough,
        kNoAnchorDecoration,
        kNoEffect,
        kSubscript,
        kSuperscript,
    };

    constexpr bool has(Flag flag) const { return mask() >> flag & 1; }
};

using BitAttr = FlagState;

struct ColorAttr {
    static ColorAttr rgb(std::uint8_t red, std::uint8_t green, std::uint8_t blue);

    GUIColor color;
    bool defined = false;

    bool operator==(const ColorAttr&) const = default;
};

/// The anchors that cover a piece of text. The outermost names `anchorType` and gives the text its
/// colour; markers and inner anchors are layers, drawn as stripes behind the text.
struct AnchorLayerAttr {
    static constexpr int kNoAnchor = -1;
    static constexpr int kSlots = 32;

    FlagSet<std::uint32_t> present;  ///< Slot j holds a layer.
    FlagSet<std::uint32_t> high;     ///< Slot j stands for type j + 32 instead of j.
    int anchorType = kNoAnchor;

    /// Makes the anchor type (0 to 63) a layer.
    void addLayer(int type);

    int layerCount() const;

    /// The layers, and one more for an `anchorType` below 16 that is not among them.
    int drawnLayers() const;

    void combineWith(const AnchorLayerAttr& parent);
    bool operator==(const AnchorLayerAttr&) const = default;
};

/// What a style changes about the text it covers. Whatever is unset comes from the enclosing style.
struct StyleAttrs {
    /// `Complete` leaves nothing but the colour unset, as the root of a style tree needs it.
    enum class StyleType { Unset, Complete };

    explicit StyleAttrs(StyleType type = StyleType::Unset);

    /// Resolves this record against the effective attributes of the enclosing style.
    void combineWithAttrs(const StyleAttrs& parent);

    bool operator==(const StyleAttrs&) const = default;

    NumberAttr displayBaseStyle;  ///< The draw style's number, less one.
    ScaleAttr scale;
    AnchorLayerAttr anchorLayers;
    BitField8Attr displayStyle;

    // In hundredths of the width of a blank. The first line starts at `left` + `firstLeft`.
    NumberAttr left;
    NumberAttr firstLeft;
    NumberAttr right;

    // In hundredths of the height of a blank.
    NumberAttr before;
    NumberAttr after;
    NumberAttr lineSpace;

    AtomAlignment alignment;
    BitAttr breakEnable = FlagState::Unset;
    ColorAttr color;
};
