#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "storage/hierarchy/hierarchynode.h"

/// One end of a stretch of texts.
struct TextBound {
    std::string text;
    /// Whether the text itself belongs to the stretch.
    bool isIncluded = true;
};

/// The texts between two ends. No end means no limit on that side.
struct TextStretch {
    std::optional<TextBound> low;
    std::optional<TextBound> high;

    /// Leaves out, besides its own, the texts that `other` leaves out.
    void narrowTo(TextStretch other);
};

/// Stretches of search texts, each with the node that every text in it leads to, side by side in
/// the order of the texts. A title search goes down through a book's groups to the same first
/// document for all texts between two of their upper ends; once a search has gone that way, those
/// that follow look the stretch up by halves over the 8-byte heads of its upper ends.
///
/// Whoever adds a stretch vouches that every text in it leads to its node, and that the texts that
/// lead to one node form a single stretch. No bound means no limit on that side.
class TitleStretches {
public:
    /// The node of the stretch that holds the text, else null.
    const HierarchyNode* find(std::string_view text) const;

    /// Joins it to the stretch of the same node, which lies next to it. A stretch that would
    /// overlap one of another node is left out, as is any beyond `kMostStretches`.
    void add(TextStretch texts, const HierarchyNode& node);

    void clear();
    std::size_t size() const { return stretches_.size(); }

    /// Beyond as many stretches as this, those known are forgotten.
    static constexpr std::size_t kMostStretches = 1024;

private:
    struct Stretch : TextStretch {
        HierarchyNode node;
    };

    /// Where the first stretch stands whose upper end is not below the text.
    std::size_t firstReaching(std::string_view text, std::uint64_t head) const;

    /// By stretch: the head of its upper end, the largest head where it has none.
    std::vector<std::uint64_t> highHeads_;
    /// By stretch: the head of its lower end, 0 where it has none.
    std::vector<std::uint64_t> lowHeads_;
    std::vector<Stretch> stretches_;
};
