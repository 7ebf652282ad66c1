/*
 * Shows an arrow followed by an icon for each kind of thing found in an article. The public
 * setters each work out a complete set of kinds and replace the previous one, so the last call
 * decides what is shown. The change goes through `setState`, which fixes the size and asks for a
 * repaint, and painting walks the same set that the width was added up from.
 */
#include "viewer/header/dynamicanchorbutton.h"

#include <QPainter>

#include "base/hooks/databasefactory.h"
#include "objects/core/objectlist.h"
#include "personal/annotations/anchorutils.h"
#include "protocol/localdatabaseprot.h"
#include "viewer/header/skin.h"
#include "viewer/util/surface.h"

namespace {

using Kind = DynamicAnchorButton::Kind;

/// In the order of `Kind`.
constexpr const char* kIconNames[] = {"a_structure", "a_picture", "a_markie", "a_anmerk",
                                      "a_schlag",    "a_leseze",  "a_verknu"};
constexpr char kArrow[] = "a_pfeilu";
constexpr char kHoveredArrow[] = "a_pfeilf";
constexpr char kPressedArrow[] = "a_pfeild";

struct Annotation {
    CollectionType type;
    Kind kind;
    bool (DatabaseFactory::*isSupported)() const;
};

// Ties a type of annotation to its icon and to the database's test for supporting it. Types
// without a row give no icon.
constexpr Annotation kAnnotations[] = {
    {CollectionType::CATCHWORD, Kind::Catchword, &DatabaseFactory::supportUserCatchwords},
    {CollectionType::BOOKMARK, Kind::Bookmark, &DatabaseFactory::supportUserBookmarks},
    {CollectionType::LINK, Kind::Link, &DatabaseFactory::supportUserLinks},
    {CollectionType::MARKER, Kind::Marker, &DatabaseFactory::supportUserMarkers},
    {CollectionType::REMARK, Kind::Remark, &DatabaseFactory::supportUserRemarks},
};

QPixmap iconOf(Kind kind) {
    // The kind's value is the index, so a new kind needs its name at the same place in the array.
    return skinPicture(kIconNames[static_cast<int>(kind)]);
}

/// The first heading of the top level decides.
bool hasOutline(std::string_view markup) {
    constexpr std::string_view kHeading = ";.G1";
    const std::size_t found = markup.find(kHeading);
    if (found == markup.npos) return false;

    const std::string_view rest = markup.substr(found + kHeading.size());
    // The level has to end after the 1: ";.G1:" counts, but ";.G12:" leaves "2:" and gives false,
    // without a search further on.
    return rest.starts_with(':') || rest.starts_with(';');
}

}  // namespace

DynamicAnchorButton::DynamicAnchorButton(QWidget* parent, const QString& name)
    : QAbstractButton(parent) {
    setObjectName(name);
    // Has Qt repaint when the mouse enters or leaves, without which the hovered arrow would not
    // appear or vanish in time.
    setAttribute(Qt::WA_Hover);
    setFocusPolicy(Qt::TabFocus);
    setState({});
}

void DynamicAnchorButton::setArticleState(const ObjectPtr& entry) {
    const ObjectList anchors = AnchorUtils::getArticleAnchors(entry);

    DynamicAnchorState state;
    for (const ObjectPtr& anchor : anchors) {
        const CollectionType type = LocalDatabaseProt::kelvoDocType(anchor);
        for (const Annotation& annotation : kAnnotations) {
            // The kinds form a set, so three remarks in an article still give one icon.
            if (annotation.type == type && (databaseFactory()->*annotation.isSupported)())
                state.insert(annotation.kind);
        }
    }
    setState(std::move(state));
}

void DynamicAnchorButton::setGliederungState(std::string_view markup) {
    setState(hasOutline(markup) ? DynamicAnchorState{Kind::Gliederung} : DynamicAnchorState{});
}

void DynamicAnchorButton::setPictureState() {
    setState({Kind::Picture});
}

int DynamicAnchorButton::calcWidth() const {
    // Without any kind the button is 0 wide and so out of sight. An arrow of 10 and two icons of
    // 16 make 42.
    int width = state_.empty() ? 0 : skinPicture(kArrow).width();
    for (const Kind kind : state_)
        width += iconOf(kind).width();
    return width;
}

int DynamicAnchorButton::calcHeight() const {
    // Does not depend on the state, so an empty button keeps its height.
    return skinPicture(kArrow).height();
}

void DynamicAnchorButton::paintEvent(QPaintEvent*) {
    // Pressed is tested first, because the mouse is usually over a pressed button too.
    const QPixmap arrow = skinPicture(isDown()       ? kPressedArrow
                                      : underMouse() ? kHoveredArrow
                                                     : kArrow);

    QPainter painter(this);
    painter.drawPixmap(0, 0, arrow);
    // `calcWidth` counts the resting arrow only, so the other two must be as wide for the icons to
    // fit.
    int x = arrow.width();
    for (const Kind kind : state_) {
        const QPixmap icon = iconOf(kind);
        painter.drawPixmap(x, 0, icon);
        x += icon.width();
    }
    if (hasFocus()) paintFocusRing(painter, *this, rect());
}

void DynamicAnchorButton::setState(DynamicAnchorState state) {
    state_ = std::move(state);
    // Both sizes are computed from `state_` and the skin, so the new state has to be stored first.
    setFixedSize(calcWidth(), calcHeight());
    // Needed because other icons of the same total width leave the size as it was, which causes no
    // repaint.
    update();
}
