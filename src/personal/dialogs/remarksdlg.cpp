/*
 * Supplies what an annotation dialog needs to deal with remarks: the wording, the text field and
 * the calls that store a remark. Text passes through typedBookText on its way from a stored remark
 * into the field, and through storableMarkup on its way back. The article and the annotation being
 * edited are kept by the base class and asked for here.
 */
#include "personal/dialogs/remarksdlg.h"

#include <QPlainTextEdit>

#include "app/help/helpengine.h"
#include "personal/annotations/anchorutils.h"
#include "personal/editor/storabletext.h"
#include "viewer/util/plainbooktext.h"
#include "viewer/widgets/textfields.h"

RemarksDlg::RemarksDlg(const ObjectPtr& article, const TextPosition& position,
                       const ObjectPtr& remark, QWidget* parent)
    : AnnotationDialog(kind(), article, position, parent), remarkTextEdit_(new PlainTextField) {
    // Tab moves on to the next field and so cannot be typed here. Tabs::Keep in create and modify
    // matters for tabs that come in otherwise, such as by pasting.
    remarkTextEdit_->setTabChangesFocus(true);
    addField(tr("&Anmerkung:"), remarkTextEdit_);
    // Must follow the making of the field, which load, clear and typedText use without a check.
    start(remark);
    resize(sizeHint().expandedTo({533, 433}));
}

AnnotationDialog::Kind RemarksDlg::kind() {
    return {CollectionType::REMARK,
            HelpEngine::kRemark,
            tr("Anmerkungen bearbeiten"),
            tr("&Schließen"),
            {tr("Anmerkung erzeugen"), tr("Die Anmerkung konnte nicht erzeugt werden.")},
            {tr("Anmerkung ändern"), tr("Die Anmerkung konnte nicht geändert werden.")},
            {tr("Anmerkung entfernen"), tr("Die Anmerkung konnte nicht entfernt werden.")}};
}

void RemarksDlg::load(const ObjectPtr& remark) {
    remarkTextEdit_->setPlainText(typedBookText(AnchorUtils::anchorTextUTF(remark)));
}

void RemarksDlg::clear() {
    remarkTextEdit_->clear();
}

QString RemarksDlg::typedText() const {
    return remarkTextEdit_->toPlainText();
}

ObjectPtr RemarksDlg::create(const Input& input, const std::string& position) {
    return AnchorUtils::createRemark(input.title, storableMarkup(typedText(), Tabs::Keep),
                                     input.catalog, article(), position);
}

bool RemarksDlg::modify(const Input& input, const ObjectPtr& storedCatalog) {
    // A text that was not touched is not written: it may look empty only for a read error.
    if (!isTextChanged()) {
        // The title goes first. If that fails, && leaves the catalogue as it is and the answer is
        // false.
        return AnchorUtils::modifyAnchorTitle(annotation(), article(), input.title) &&
               AnchorUtils::changeCatalogAnchor(annotation(), storedCatalog, input.catalog);
    }
    return AnchorUtils::modifyRemark(annotation(), input.title,
                                     storableMarkup(typedText(), Tabs::Keep), article(),
                                     storedCatalog, input.catalog);
}

void RemarksDlg::showCreated(const ObjectPtr&) {
    showArticle();
}

bool RemarksDlg::canGoTo() const {
    return static_cast<bool>(AnchorUtils::anchorDestination(annotation()));
}
