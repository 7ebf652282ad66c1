/*
 * Makes link objects by writing a record line by line and having it parsed like any other. The
 * other functions all end in `createAnchorObject` and differ in the subtype and in the title's
 * encoding.
 */
#include "facade/objects/transientanchors.h"

#include "base/encoding/utfutils.h"
#include "facade/objects/lookups.h"
#include "objects/anchors/kelvolink.h"
#include "objects/core/hgconst.h"

ObjectPtr createAnchorObject(std::string_view title, std::string_view subType,
                             std::string_view source, std::string_view destInfo) {
    std::string record(kTransientAnchorLines);
    addAttributeLine(record, "DestTitle", title);
    addAttributeLine(record, HgConst::rsSubType, subType);
    addAttributeLine(record, "TAnchor", "Src");
    // Without a source there is no such line at all, as for the links made by the functions below.
    addAttributeLine(record, "Src", source);
    addAttributeLine(record, HgConst::rsDestInfo, destInfo);

    ObjectPtr anchor = getObjFromInfo(record);
    // The record's title has lost its line breaks, so the link gets the original one here. The
    // cast gives null if no `KelvoLink` was made.
    if (auto* link = anchor.as<KelvoLink>()) link->setRealAnchorTitle(title);
    return anchor;
}

ObjectPtr createDPAObject(std::string_view title) {
    return createAnchorObject(title, HgConst::rsDPA, {});
}

ObjectPtr createAnimaObject(std::string_view title) {
    return createAnchorObject(title, HgConst::rsAnima, {});
}

ObjectPtr createAnchorObjectWithAnsiTitle(std::string_view title, std::string_view subType,
                                          std::string_view source) {
    // A title that is already in the books' encoding belongs in `createAnchorObject`, not here.
    return createAnchorObject(UtfUtils::ansi2utfOnlyUmlauts(title), subType, source);
}

ObjectPtr createMoreMediaObject(std::string_view title) {
    return createAnchorObjectWithAnsiTitle(title, HgConst::rsMoreMedia, {});
}
