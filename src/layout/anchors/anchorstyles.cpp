#include "layout/anchors/anchorstyles.h"

#include <string>
#include <vector>

#include "layout/anchors/anchortypemap.h"
#include "markup/style/atomstyle.h"

namespace {

std::vector<AtomStyle> makeStyles() {
    std::vector<AtomStyle> styles;
    for (int type = 0; type < anchortype::kCount; ++type) {
        StyleAttrs attrs;
        if (type >= anchortype::kFirstMarker) {
            attrs.anchorLayers.addLayer(type);
        } else {
            attrs.anchorLayers.anchorType = type;
        }
        styles.emplace_back("Anchor" + std::to_string(type), attrs);
    }
    return styles;
}

}  // namespace

const AtomStyle* anchorStyle(int type) {
    static const auto styles = makeStyles();
    return type >= 0 && type < anchortype::kCount ? &styles[type] : nullptr;
}
