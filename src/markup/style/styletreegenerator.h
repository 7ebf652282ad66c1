#pragma once

#include <memory>

#include "markup/style/styleactionapi.h"
#include "markup/style/styletree.h"

/// Owns the style tree of a document, and knows the node of the styles that are active now.
class StyleTreeGenerator final : public StyleActionAPI {
public:
    /// Styles started at this depth are ignored. The rest of a tree's depth is left to anchors.
    static constexpr int kMaxNesting = StyleTree::kMaxDepth / 2;

    void reset(const AtomStyle* base) override;
    StyleTree* activateStyle(const AtomStyle* style) override;
    StyleTree* deactivateStyle(const AtomStyle* style) override;

    /// Deactivates all styles but keeps their nodes.
    void returnToRoot() { current_ = root_.get(); }

    /// Null before the first `reset`.
    StyleTree* root() const { return root_.get(); }
    StyleTree* current() const { return current_; }

private:
    std::unique_ptr<StyleTree> root_;
    StyleTree* current_ = nullptr;
};
