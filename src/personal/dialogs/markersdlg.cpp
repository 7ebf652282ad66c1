/*
 * Adds a choice of three colours to AnnotationDialog. The id of the checked radio button stands
 * for the colour; it is translated to a link type when a marker is stored, and back to a button
 * when one is loaded.
 */
#include "personal/dialogs/markersdlg.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QRadioButton>

#include "app/help/helpengine.h"
#include "personal/annotations/anchorutils.h"

MarkersDlg::MarkersDlg(const ObjectPtr& article, const TextPosition& position,
                       const ObjectPtr& marker, QWidget* parent)
    : AnnotationDialog(kind(), article, position, parent), colors_(new QButtonGroup(this)) {
    // Each colour value doubles as the button's id in the group, which lets checkedId and
    // button(id) convert without a table.
    colors_->addButton(new QRadioButton(tr("Gel&b")), kYellow);
    colors_->addButton(new QRadioButton(tr("&Grün")), kGreen);
    colors_->addButton(new QRadioButton(tr("&Rot")), kRed);

    auto* field = new QWidget;
    auto* row = new QHBoxLayout(field);
    row->setContentsMargins({});
    for (QAbstractButton* button : colors_->buttons())
        row->addWidget(button);
    row->addStretch();
    addField(tr("Farbe:"), field);
    // Comes last because it calls load, which checks one of the buttons by id.
    start(marker);
}

AnnotationDialog::Kind MarkersDlg::kind() {
    return {CollectionType::MARKER,
            HelpEngine::kMarker,
            tr("Leuchtstiftmarkierungen"),
            tr("Abbrechen"),
            {tr("Markierung erzeugen"), tr("Die Markierung konnte nicht erzeugt werden.")},
            {tr("Markierung ändern"), tr("Die Markierung konnte nicht geändert werden.")},
            {tr("Markierung entfernen"), tr("Die Markierung konnte nicht entfernt werden.")}};
}

// Ids other than green and red give "MARKER0", including the -1 that checkedId returns when no
// button is checked.
std::string_view MarkersDlg::getMarkerType(int color) {
    switch (color) {
        case kGreen: return "MARKER1";
        case kRed: return "MARKER2";
        default: return "MARKER0";
    }
}

// Reverses getMarkerType by calling it, so the strings stand in one place. "MARKER2" fails for
// green and matches red; a type that matches neither counts as yellow.
MarkersDlg::Color MarkersDlg::getMarkerColor(std::string_view linkType) {
    for (const Color color : {kGreen, kRed}) {
        if (linkType == getMarkerType(color)) return color;
    }
    return kYellow;
}

std::string_view MarkersDlg::currentMarkerType() const {
    return getMarkerType(colors_->checkedId());
}

// The lookup finds a button because getMarkerColor returns only the three registered ids. As clear
// is not overridden, slotNew leaves the colour last checked for the next marker.
void MarkersDlg::load(const ObjectPtr& marker) {
    colors_->button(getMarkerColor(AnchorUtils::anchorLinkType(marker)))->setChecked(true);
}

ObjectPtr MarkersDlg::create(const Input& input, const std::string& position) {
    return AnchorUtils::createMarker(input.title, input.catalog, article(), position,
                                     currentMarkerType());
}

bool MarkersDlg::modify(const Input& input, const ObjectPtr& storedCatalog) {
    return AnchorUtils::modifyMarker(annotation(), input.title, article(), storedCatalog,
                                     input.catalog, currentMarkerType());
}
