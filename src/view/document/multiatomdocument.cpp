/*
 * Parses short texts one after another with a single document and moves each finished tree into an
 * item of its own, so that the document is free for the next text. Each way of making an item
 * loads the text, parses it, adds what needs the parsed result and takes the tree last. The two
 * scale searches work apart from that document: they ask a canvas how high a style comes out at
 * trial scales and close in on the wanted height.
 */
#include "view/document/multiatomdocument.h"

#include <algorithm>
#include <cstdint>

#include "base/memory/deletestream.h"
#include "view/drawing/guicanvas.h"

namespace {

constexpr int kNormalScale = 100;
constexpr int kMaxProbes = 10;

// The scales that a `GUIStyle` can hold.
constexpr int kMinScale = 1;
constexpr int kMaxScale = UINT16_MAX;

// The scale has to lie within kMinScale and kMaxScale already, or the cast would wrap it.
GUIStyle probeStyle(int styleNumber, int scale) {
    return {.drawStyle = static_cast<std::int16_t>(styleNumber + 1),
            .scale = static_cast<std::uint16_t>(scale)};
}

struct Probe {
    int scale;
    int height;
};

/// The scale for a height on the line through two probes of different heights.
int interpolate(Probe low, Probe high, std::int64_t height) {
    // The heights must differ, or this divides by zero. The 64-bit height keeps the product from
    // overflowing. Probes of 50 percent at 8 pixels and 150 at 24 give 50 + 100 * 4 / 16 = 75 for
    // a height of 12.
    const std::int64_t scale =
        low.scale + (high.scale - low.scale) * (height - low.height) / (high.height - low.height);
    return static_cast<int>(std::clamp<std::int64_t>(scale, kMinScale, kMaxScale));
}

}  // namespace

std::unique_ptr<MultiDocumentItem> MultiAtomDocument::createItem(std::string_view text,
                                                                 std::string_view styleName,
                                                                 int brightUpCount) {
    document_->data(text);
    document_->parse(nullptr, styleName, false);
    const AtomStyle* brightUp = brightUpCount > 0 ? document_->getStyle("BrightUp") : nullptr;
    // Has to come before takeItem(), while the document still holds the tree. Without a "BrightUp"
    // style the text stays plain.
    if (brightUp) document_->rootAtom()->addAtomStyle(brightUp, 0, brightUpCount);
    return takeItem();
}

std::unique_ptr<MultiDocumentItem> MultiAtomDocument::createItem(std::string_view text, int red,
                                                                 int green, int blue, int scale) {
    document_->data(text);
    document_->parse(red, green, blue, scale, nullptr, false);
    return takeItem();
}

std::unique_ptr<MultiAnchorDocumentItem> MultiAtomDocument::createItem(
    std::unique_ptr<deletestream> stream, std::string_view records, std::string_view styleName,
    int offset, std::string_view extraRecord) {
    if (!stream) return nullptr;
    document_->data(std::move(stream));
    document_->setExternalReferences(records, offset);
    document_->parse(nullptr, styleName, false);
    // Added after the parse, and without the offset that applies to `records`.
    if (!extraRecord.empty()) document_->addExternalReference(extraRecord);
    return std::make_unique<MultiAnchorDocumentItem>(*this, document_->takeTree());
}

std::unique_ptr<MultiDocumentItem> MultiAtomDocument::takeItem() {
    return std::make_unique<MultiDocumentItem>(*this, document_->takeTree().root);
}

int MultiAtomDocument::getOptimalScale(GUICanvas& canvas, int height, int styleNumber) {
    const auto probeAt = [&](int scale) {
        return Probe{scale, canvas.getBlankHeight(probeStyle(styleNumber, scale))};
    };

    // The starting scales are 50 and 150. If both give the same height there is no line to follow,
    // and the result is 100.
    Probe low = probeAt(kNormalScale / 2);
    Probe high = probeAt(kNormalScale * 3 / 2);
    // The height of -1 lets the first probe that comes out too low take the place of the default.
    Probe best{kNormalScale, -1};
    for (int probes = 0; probes < kMaxProbes && low.height != high.height; ++probes) {
        const Probe probe = probeAt(interpolate(low, high, height));
        if (probe.height == height) return probe.scale;
        // At equal heights the later probe wins. A probe that is too high is never kept as the
        // result.
        if (probe.height < height && probe.height >= best.height) best = probe;
        (probe.height > height ? high : low) = probe;
    }
    return best.scale;
}

int MultiAtomDocument::getOptimalFontScale(GUICanvas& canvas, int height, int styleNumber) {
    if (height == 0) return -1;
    float estimate = kNormalScale;
    int scale = kNormalScale;
    for (int probes = 0; probes < kMaxProbes; ++probes) {
        scale = static_cast<int>(estimate + 0.5f);
        const int measured = canvas.getCFontHeight(probeStyle(styleNumber, scale));
        // A measured height of 0 would be the divisor in the next step.
        if (measured == height || measured == 0) break;
        // Corrects in proportion: if 100 percent measures 16 pixels and 20 are wanted, the
        // estimate becomes 20 * 100.5 / 16, about 125.6, and 126 is tried next.
        estimate = std::clamp<float>(height * (estimate + 0.5f) / measured, kMinScale, kMaxScale);
        if (static_cast<int>(estimate) == scale) break;
    }
    // The last scale tried, even when no probe matched the height exactly.
    return scale;
}
