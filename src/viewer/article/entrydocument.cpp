/*
 * Builds the document for an entry and reads the markup back from a window. The application's
 * globals must be set up before a document is made, since they are used without a check.
 */
#include "viewer/article/entrydocument.h"

#include <limits>

#include "objects/access/objectserver.h"
#include "view/document/utfdocument.h"
#include "view/services/applicationglobals.h"
#include "view/window/guiwindow.h"

std::unique_ptr<UTFDocument> newEntryDocument(const ObjectPtr& entry, std::string_view markup) {
    const ApplicationGlobals& globals = *ApplicationGlobals::pGlobals_;
    auto document = std::make_unique<UTFDocument>("Dummy", HGObjectDocumentInfo(entry),
                                                  *globals.imageServer(), *globals.dingbatServer());
    document->data(markup);
    return document;
}

std::string wholeMarkup(const GUIWindow& window) {
    // The largest int serves as an end beyond any text, so the length need not be known.
    return window.getDocumentData(0, std::numeric_limits<int>::max());
}
