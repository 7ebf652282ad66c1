/*
 * Supplies AnnotationDialog with the texts for bookmarks and the AnchorUtils calls that store
 * them; it adds no field, so typedText stays empty and closing asks nothing.
 */
#include "personal/dialogs/bookmarksdlg.h"

#include "app/help/helpengine.h"
#include "personal/annotations/anchorutils.h"

BookmarksDlg::BookmarksDlg(const ObjectPtr& article, const TextPosition& position,
                           const ObjectPtr& bookmark, QWidget* parent)
    : AnnotationDialog(kind(), article, position, parent) {
    // Fills the title list and connects its signals, which the base constructor leaves undone.
    start(bookmark);
}

AnnotationDialog::Kind BookmarksDlg::kind() {
    return {CollectionType::BOOKMARK,
            HelpEngine::kBookmark,
            tr("Lesezeichen"),
            tr("Abbrechen"),
            {tr("Lesezeichen erzeugen"), tr("Das Lesezeichen konnte nicht erzeugt werden.")},
            {tr("Lesezeichen ändern"), tr("Das Lesezeichen konnte nicht geändert werden.")},
            {tr("Lesezeichen entfernen"), tr("Das Lesezeichen konnte nicht entfernt werden.")}};
}

ObjectPtr BookmarksDlg::create(const Input& input, const std::string& position) {
    return AnchorUtils::createBookmark(input.title, input.catalog, article(), position);
}

bool BookmarksDlg::modify(const Input& input, const ObjectPtr& storedCatalog) {
    // The stored catalogue says where the bookmark lies now, input.catalog where the user wants
    // it.
    return AnchorUtils::modifyBookmark(annotation(), input.title, article(), storedCatalog,
                                       input.catalog);
}
