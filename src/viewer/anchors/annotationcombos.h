#pragma once

#include <optional>
#include <string_view>

#include "viewer/anchors/textposition.h"

class ObjectList;
class QComboBox;

/// Lets a combo box offer the kinds of place for an annotation.
class TextPositionCombo {
public:
    using TP = TextPosition::TP;

    TextPositionCombo() = delete;

    static std::string_view title(TP type);

    /// Lists the available types, with the chosen one current.
    static void fill(QComboBox& combo, const TextPosition& position);

    /// For an existing annotation, shows its place and disables the box; for the empty handle,
    /// offers `position`.
    static void fill(QComboBox& combo, const TextPosition& position, const ObjectPtr& anchor);

    /// Does nothing for a type that is not listed.
    static void setCurrent(QComboBox& combo, TP type);

    /// `All` for an index out of range.
    static TP positionType(const QComboBox& combo, int index);

    /// Empty for a box without items.
    static std::optional<TP> getCurrent(const QComboBox& combo);
};

/// Lets a combo box list annotations by their titles.
class QtAnchorCombo {
public:
    QtAnchorCombo() = delete;

    /// The first becomes current.
    static void fill(QComboBox& combo, const ObjectList& anchors);

    /// `anchors` is what the box was filled with. Does nothing for an anchor that is not in it.
    static void setCurrent(QComboBox& combo, const ObjectList& anchors, const ObjectPtr& anchor);
};
