#include "viewer/anchors/openannotation.h"

#include <string>

#include "objects/core/objectptr.h"

bool hasAnnotationDialog([[maybe_unused]] const ObjectPtr& anchor) {
    const std::string type;  // TODO(wire): catalogType(anchor)
    return type == "REMARK" || type == "MARKER" || type == "BOOKMARK";
}

void runAnnotationDialog([[maybe_unused]] QWidget* parent,
                         [[maybe_unused]] const ObjectPtr& article,
                         [[maybe_unused]] const TextPosition& position,
                         [[maybe_unused]] const ObjectPtr& anchor) {
    const std::string type;  // TODO(wire): catalogType(anchor)
    if (type == "REMARK") {
        // TODO(wire): ShowRemarksDlg(article, anchor, parent).exec()
    } else if (type == "MARKER") {
        // TODO(wire): MarkersDlg(article, position, anchor, parent).exec()
    } else if (type == "BOOKMARK") {
        // TODO(wire): BookmarksDlg(article, position, anchor, parent).exec()
    }
}
