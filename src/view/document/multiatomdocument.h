#pragma once

#include <memory>
#include <string_view>

#include "view/document/multidocumentitem.h"

/// Turns any number of short texts into items, with one document to parse them and one canvas to
/// measure and draw them. A subclass supplies the canvas.
class MultiAtomDocument {
public:
    /// The document must not be null.
    explicit MultiAtomDocument(std::unique_ptr<AtomDocument> document)
        : document_(std::move(document)) {}
    virtual ~MultiAtomDocument() = default;

    AtomDocument& document() const { return *document_; }

    /// Its generator has to be the document's `canvasGenerator`.
    virtual GUICanvas& canvas() = 0;

    /// The text in the named style, its first `brightUpCount` bytes standing out.
    std::unique_ptr<MultiDocumentItem> createItem(std::string_view text, std::string_view styleName,
                                                  int brightUpCount = 0);
    std::unique_ptr<MultiDocumentItem> createItem(std::string_view text, int red, int green,
                                                  int blue, int scale);

    /// The text with the anchors of `records`, moved by `offset`, and of `extraRecord` if that is
    /// not empty. Null without a stream.
    std::unique_ptr<MultiAnchorDocumentItem> createItem(std::unique_ptr<deletestream> stream,
                                                        std::string_view records,
                                                        std::string_view styleName, int offset,
                                                        std::string_view extraRecord);

    void setColor(AtomDocument::Color which, std::uint8_t red, std::uint8_t green,
                  std::uint8_t blue) {
        document_->setColor(which, red, green, blue);
    }

    /// The scale, in percent, at which a blank of the draw style `styleNumber` + 1 is `height`
    /// pixels high, or else comes nearest from below. 100 when none is found.
    static int getOptimalScale(GUICanvas& canvas, int height, int styleNumber);

    /// The same by the height that the canvas reports for the font; -1 for a height of 0.
    static int getOptimalFontScale(GUICanvas& canvas, int height, int styleNumber);

private:
    std::unique_ptr<MultiDocumentItem> takeItem();

    std::unique_ptr<AtomDocument> document_;
};
