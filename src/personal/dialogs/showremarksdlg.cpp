/*
 * Steps through the remarks of an article, in a list that is read once, when the dialog is made.
 * index_ picks the remark on show; showRemark sets it, fills the widgets and enables the step
 * buttons so that they cannot lead out of the list. edit ends this dialog and hands the remark on
 * show to the editor, so the list need not be read anew.
 */
#include "personal/dialogs/showremarksdlg.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include "app/help/helpengine.h"
#include "personal/annotations/anchorutils.h"
#include "personal/catalogs/cataloginfo.h"
#include "personal/dialogs/dialogparts.h"
#include "personal/dialogs/remarksdlg.h"
#include "viewer/util/plainbooktext.h"
#include "viewer/util/qtext.h"

ShowRemarksDlg::ShowRemarksDlg(const ObjectPtr& article, const ObjectPtr& remark, QWidget* parent)
    : QDialog(parent),
      article_(article),
      remarks_(AnchorUtils::getArticleAnchors(article, CollectionType::REMARK)) {
    setWindowTitle(tr("Anmerkungen"));
    setSizeGripEnabled(true);
    buildWidgets();
    // A negative answer of find becomes 0, the first remark. The widgets must exist by now, as
    // showRemark fills them.
    showRemark(std::max(AnchorUtils::find(remarks_, remark), 0));
    resize(minimumSizeHint().expandedTo({460, 325}));
}

void ShowRemarksDlg::buildWidgets() {
    labelTitle_ = new QLabel;
    labelTitle_->setTextFormat(Qt::PlainText);
    labelTitle_->setWordWrap(true);
    labelTitle_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    labelTitle_->setStyleSheet("font-weight: bold");
    editText_ = new QPlainTextEdit;
    editText_->setReadOnly(true);

    auto* remark = new QVBoxLayout;
    remark->addWidget(labelTitle_);
    remark->addWidget(editText_, 1);

    auto* steps = new QHBoxLayout;
    buttonPrev_ = addButton(*steps, tr("&<<"), [this] { showRemark(index_ - 1); });
    buttonNext_ = addButton(*steps, tr("&>>"), [this] { showRemark(index_ + 1); });
    for (QPushButton* step : {buttonPrev_, buttonNext_})
        step->setFixedWidth(3 * fontMetrics().height());

    auto* buttons = new QVBoxLayout;
    buttons->addLayout(steps);
    QPushButton* editButton = addButton(*buttons, tr("&Bearbeiten..."), [this] { edit(); });
    buttons->addStretch();
    addCloseAndHelp(*buttons, *this, tr("&Schließen"), HelpEngine::kViewRemarks);

    auto* columns = new QHBoxLayout(this);
    columns->addLayout(remark, 1);
    columns->addLayout(buttons);
    editButton->setDefault(true);
}

void ShowRemarksDlg::showRemark(int index) {
    index_ = index;
    labelTitle_->setText(typedBookText(catalogTitleUTF(remarks_[index_])));
    editText_->setPlainText(typedBookText(AnchorUtils::anchorTextUTF(remarks_[index_])));
    buttonPrev_->setEnabled(index_ > 0);
    // With three remarks, index 2 switches this button off, as 2 + 1 < 3 is false.
    buttonNext_->setEnabled(index_ + 1 < remarks_.count());
}

void ShowRemarksDlg::edit() {
    // Hides this dialog at once, but its exec returns only after this method has ended, so the
    // caller goes on when the editor is closed. The editor gets the parent of this dialog, which
    // is itself no longer visible.
    accept();
    RemarksDlg(article_, {}, remarks_[index_], parentWidget()).exec();
}
