/*
 * Ties the selectable document to the entry markup by giving the base class its parser and event
 * mapper. Each document has its own pair, but one style sheet and one anchor type map serve them
 * all. The header getters read from the parser, so what they return depends on the last parse. The
 * static setters change styles by handing attributes to the shared sheet, and so affect more than
 * one document.
 */
#include "view/document/utfdocument.h"

#include <bit>

#include "layout/anchors/anchortypemap.h"
#include "markup/generator/eventmapper.h"
#include "markup/parser/utfparser.h"
#include "markup/style/builtinstyles.h"
#include "markup/style/stylesheet.h"

namespace {

struct SharedTables {
    SharedTables() {
        utfStyleInit(sheet.styles());
        anchorTypes.addAnchorType("NORMAL", anchortype::kNormal);
        anchorTypes.addAnchorType("REMARK", anchortype::kRemark);
        anchorTypes.addAnchorType("BOOKMARK", anchortype::kBookmark);
        anchorTypes.addAnchorType("LINK", anchortype::kLink);
        anchorTypes.addAnchorType("CATCHWORD", anchortype::kCatchword);
        // The number becomes part of the name: marker 3 is registered as "MARKER3" with the type
        // kFirstMarker + 3.
        for (int marker = 0; marker < anchortype::kMarkerCount; ++marker) {
            anchorTypes.addAnchorType("MARKER" + std::to_string(marker),
                                      anchortype::kFirstMarker + marker);
        }
    }

    StyleSheet sheet;
    AnchorTypeMap anchorTypes;
};

// The tables are built on the first call, so they are ready whether a constructor or a static
// style setter comes first.
SharedTables& shared() {
    static SharedTables tables;
    return tables;
}

}  // namespace

UTFDocument::UTFDocument(const Object& record, const ObjectDocumentInfo& info, ImageServer& images,
                         DingbatServer& dingbats, FormCallbacks* formCallbacks,
                         bool defaultColorsOnReset, bool quiz)
    : SelectDocument(record, info, std::make_unique<UTFParser>(quiz),
                     std::make_unique<UTFEventMapper>(shared().sheet),
                     {images, dingbats, formCallbacks}, defaultColorsOnReset) {
    // The cast holds because the constructor has just handed a UTFParser to the base; another
    // parser class there would break it here and in `header`.
    static_cast<UTFParser&>(parser()).setCanvasInfo(&canvasGenerator());
    generator().setAnchorTypeMap(&shared().anchorTypes);
}

const EntryHeader& UTFDocument::header() const {
    return static_cast<const UTFParser&>(parser()).header();
}

RString UTFDocument::getTypeInfo() const {
    return header().type;
}

RString UTFDocument::getSGMLId() const {
    return header().id;
}

RString UTFDocument::getSizeInfo() const {
    return header().size;
}

RString UTFDocument::getCopyrightInfo() const {
    return header().copyright;
}

RString UTFDocument::getColorInfo() const {
    return header().color;
}

RString UTFDocument::getWaveInfo() const {
    return header().wave;
}

RString UTFDocument::getCommentaryInfo() const {
    return header().commentary();
}

RString UTFDocument::getFileNameInfo() const {
    return header().fileName();
}

bool UTFDocument::setStyleScale(std::string_view styleName, int percent) {
    const AtomStyle* style = shared().sheet.getStyle(styleName);
    const NumberAttr scale = NumberAttr::absolute(percent);
    if (!style || style->scale == scale) return false;

    // Starting from a copy keeps the style's other attributes, as the whole set is handed back.
    StyleAttrs attrs = *style;
    attrs.scale = scale;
    shared().sheet.styles().replaceAttrs(styleName, &attrs);
    return true;
}

void UTFDocument::setImportantStyleAttributes(std::string_view styleName) {
    shared().sheet.styles().replaceAttrs("Important", shared().sheet.getStyle(styleName));
}

void UTFDocument::setImportantStyle(bool colored, bool underlined) {
    constexpr std::string_view kName = "Important";
    // Fresh built-in definitions, not the shared sheet, are the starting point, so earlier calls
    // leave no trace: after (false, true), a call with (true, false) brings the colour back and
    // drops the added underline.
    StyleDefinitionList builtIn;
    utfStyleInit(builtIn);

    // `utfStyleInit` must define this style, since the result is dereferenced at once.
    StyleAttrs attrs = *builtIn.getStyle(kName);
    if (!colored) attrs.color = {};
    // The flag set takes a bit number while kUnderline is a mask, so the trailing zeros are
    // counted: a mask of 4 would give bit 2.
    if (underlined)
        attrs.displayStyle.set(std::countr_zero<unsigned>(GUIStyle::kUnderline), FlagState::True);
    shared().sheet.styles().replaceAttrs(kName, &attrs);
}
