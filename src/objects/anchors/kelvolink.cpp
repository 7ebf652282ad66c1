/*
 * Takes a link's title from the text it covers, cutting out the label where that text starts with
 * known markup.
 */
#include "objects/anchors/kelvolink.h"

namespace {

/// Markup that wraps a label, and the character that ends the label.
struct LabelMarkup {
    std::string_view start;
    char end;
};

// Covered text is cut at its first NUL, so the '\0' of "@S" is not found there and the label runs
// to the end.
constexpr LabelMarkup kLabelMarkups[] = {{"\\S{", ';'}, {"\\s{", '}'}, {"@S", '\0'}};

}  // namespace

void KelvoLink::setRealAnchorTitle(std::string_view text) {
    rawTitle_ = TextRef(text).untilNul();
}

RString KelvoLink::realAnchorTitle() {
    for (const LabelMarkup& markup : kLabelMarkups) {
        if (!rawTitle_.starts_with(markup.start)) continue;
        const std::string_view label = std::string_view(rawTitle_).substr(markup.start.size());
        // "\S{Figure;x}" gives "Figure".
        return label.substr(0, label.find(markup.end));
    }
    // The fallback is kept, so rawAnchorTitle returns it too from now on.
    if (rawTitle_.empty()) rawTitle_ = DestTitle();
    return rawTitle_;
}

void KelvoLink::update() {
    refreshRecord();
}
