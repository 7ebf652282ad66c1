#pragma once

class AtomStyle;
class StyleTree;

/// Switches styles on and off while a document is generated.
class StyleActionAPI {
public:
    /// Discards the style tree, and starts a new one whose root stands for `base`.
    virtual void reset(const AtomStyle* base) = 0;

    /// Both return the new current node, or null when the request was ignored.
    virtual StyleTree* activateStyle(const AtomStyle* style) = 0;
    virtual StyleTree* deactivateStyle(const AtomStyle* style) = 0;

protected:
    ~StyleActionAPI() = default;
};
