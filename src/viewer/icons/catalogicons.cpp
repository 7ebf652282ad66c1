/*
 * Chooses the icon of a catalogue object and draws it. catalogIconFilename looks up the object's
 * type, and for a marker first its link type, in two constant tables. An empty name sends
 * catalogDrawIcon on to the icon of the book that the object leads to, and then to the link icon.
 * catalogCreateIcon draws the same on a pixmap of its own.
 */
#include "viewer/icons/catalogicons.h"

#include <span>

#include <QPainter>

#include "facade/objects/attributes.h"
#include "objects/access/localprot.h"
#include "objects/anchors/kelvolink.h"
#include "objects/core/hgconst.h"
#include "personal/catalogs/cataloginfo.h"
#include "viewer/icons/bookicons.h"
#include "viewer/images/qtimages.h"

namespace {

struct Icon {
    std::string_view key;
    std::string_view file;
    bool onlyPersonal = false;  ///< Inside a book, the book's own icon is shown.
};

constexpr std::string_view kLinkIcon = "tree_links.bmp";

/// By catalogue type.
constexpr Icon kCatalogIcons[] = {
    {"ROOT", "tree_root.bmp"},
    {"BOOKTABLE", "tree_booktables.bmp", true},
    {"BOOK", "tree_books.bmp", true},
    {"USERBOOK", "tree_userbooks.bmp", true},
    {"HISTORY", "tree_history.bmp", true},
    {"LINK", kLinkIcon},
    {"BOOKMARK", "tree_bookmarks.bmp"},
    {"CATCHWORD", "tree_catchwords.bmp"},
    {"REMARK", "tree_remarks.bmp"},
    {"MARKER", "tree_marker.bmp"},
    {"SEARCHRESULT", "tree_search.bmp"},
    {"WASTEBASKET", "tree_wastebasket.bmp"},
};

/// By link type.
constexpr Icon kMarkerIcons[] = {
    {"MARKER0", "tree_marker_yellow.bmp"},
    {"MARKER1", "tree_marker_green.bmp"},
    {"MARKER2", "tree_marker_red.bmp"},
};

// Compares whole keys, case included. The answer points into a constant table and stays valid for
// the whole run; null means that no key matched.
const Icon* findIcon(std::span<const Icon> icons, std::string_view key) {
    for (const Icon& icon : icons) {
        if (icon.key == key) return &icon;
    }
    return nullptr;
}

void drawIconFile(QPainter& painter, int x, int y, std::string_view file) {
    QImage icon = qtloadBookIcon(file);
    qtDrawImageTransparent(&painter, x, y, icon);
}

}  // namespace

std::string catalogIconFilename(const ObjectPtr& object) {
    const std::string type = catalogType(object);
    if (type.empty())
        return objectSubType(object) == HgConst::rsArrangement ? "structureitem.bmp" : "";

    // A marker whose link type is not in the table gets the general "MARKER" icon from the next
    // lookup.
    const Icon* icon = type == "MARKER" ? findIcon(kMarkerIcons, objectLinkType(object)) : nullptr;
    if (!icon) icon = findIcon(kCatalogIcons, type);
    if (!icon) return {};

    const std::string book = catalogBookName(object);
    // The empty name is what makes catalogDrawIcon show the book's own icon instead.
    if (icon->onlyPersonal && !LocalProt::isDefaultBookName(book)) return {};
    return std::string(icon->file);
}

void catalogDrawIcon(QPainter& painter, int x, int y, const ObjectPtr& object) {
    if (const std::string file = catalogIconFilename(object); !file.empty()) {
        drawIconFile(painter, x, y, file);
    } else if (const ObjectPtr target = followAnchors(object)) {
        // The target may have no book, in which case bookDrawIcon draws nothing.
        bookDrawIcon(painter, x, y, target->getBookObject());
    } else if (object.as<KelvoLink>() && object->attribute("Src=").empty()) {
        // A link in an entry's text learns its target only when it is followed.
        drawIconFile(painter, x, y, kLinkIcon);
    }
}

QPixmap catalogCreateIcon(const ObjectPtr& object, const QColor& background) {
    QPixmap pixmap(catalogIconWidth(), catalogIconHeight());
    // Needed even under an icon that covers it all, since a new pixmap has undefined content and
    // some objects draw nothing.
    pixmap.fill(background);
    QPainter painter(&pixmap);
    catalogDrawIcon(painter, 0, 0, object);
    painter.end();
    return pixmap;
}
