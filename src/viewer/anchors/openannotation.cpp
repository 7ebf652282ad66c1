/*
 * Chooses the dialog for an annotation by its catalog type. Both functions compare the same three
 * type names, so a new kind has to be added to both.
 */
#include "viewer/anchors/openannotation.h"

#include <string>

#include "objects/core/objectptr.h"
#include "personal/catalogs/cataloginfo.h"
#include "personal/dialogs/bookmarksdlg.h"
#include "personal/dialogs/markersdlg.h"
#include "personal/dialogs/showremarksdlg.h"

bool hasAnnotationDialog(const ObjectPtr& anchor) {
    const std::string type = catalogType(anchor);
    return type == "REMARK" || type == "MARKER" || type == "BOOKMARK";
}

// Returns when the dialog is closed, and does nothing for other types. A remark's dialog is not
// given the position.
void runAnnotationDialog(QWidget* parent, const ObjectPtr& article, const TextPosition& position,
                         const ObjectPtr& anchor) {
    const std::string type = catalogType(anchor);
    if (type == "REMARK") {
        ShowRemarksDlg(article, anchor, parent).exec();
    } else if (type == "MARKER") {
        MarkersDlg(article, position, anchor, parent).exec();
    } else if (type == "BOOKMARK") {
        BookmarksDlg(article, position, anchor, parent).exec();
    }
}
