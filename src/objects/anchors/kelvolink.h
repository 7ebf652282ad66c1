#pragma once

#include "objects/anchors/anchor.h"

/// A link in an entry's text, titled by the text that it covers.
class KelvoLink : public Anchor {
public:
    /// The "LinkType=" of these links.
    static constexpr std::string_view rsKelvoLink = "KelvoAnchor";

    using Anchor::Anchor;

    /// The covered text, in entry markup. It outlasts refreshes.
    void setRealAnchorTitle(std::string_view text);
    const RString& rawAnchorTitle() const { return rawTitle_; }

    /// The label of an inline object or a sound, else the covered text, else "DestTitle=".
    RString realAnchorTitle() override;

    void update() override;

private:
    RString rawTitle_;
};
