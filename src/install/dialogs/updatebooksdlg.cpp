#include "install/dialogs/updatebooksdlg.h"

#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "app/help/helpengine.h"
#include "install/maintenance/updatebooks.h"
#include "viewer/util/qtext.h"

UpdateBooksDlg::UpdateBooksDlg(QWidget* parent)
    : PageDialog(parent, tr("Internetaktualisierung"), {645, 403}),
      updateBookList_(new QListWidget(this)),
      lastUpdateState_(makeValueLabel("lastUpdateState_")) {
    connect(updateBookList_, &QListWidget::currentRowChanged, this,
            &UpdateBooksDlg::bookSelectionChanged);

    auto* state = new QHBoxLayout;
    state->addWidget(new QLabel(tr("letzte Aktualisierung:")));
    state->addWidget(lastUpdateState_, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(makeCaption(
        tr("Folgende Bücher können aktualisiert werden, wählen Sie eines aus:"), updateBookList_));
    layout->addWidget(updateBookList_);
    layout->addLayout(state);
    layout->addSpacing(fontMetrics().height());
    layout->addLayout(makeSteps());
    layout->addSpacing(fontMetrics().height());

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(makeButton(tr("Abbrechen"), [this] { reject(); }));
    buttons->addWidget(makeHelpButton(HelpEngine::kAddBooks));
    layout->addLayout(buttons);
}

QLayout* UpdateBooksDlg::makeSteps() {
    auto* explanation = new QLabel(
        tr("Führen Sie 1. bis 3. hintereinander aus. Wenn Sie die Aktualisierungsdatei bereits aus "
           "dem Internet geholt haben oder über einen anderen Weg bekommen haben, dann beginnen "
           "Sie mit 2.."));
    explanation->setWordWrap(true);
    QPushButton* fetch =
        makeButton(tr("Aktualisierungsdatei holen"), [this] { logic_->downloadUpdateFile(); });
    updatePath_ = new QLineEdit(this);
    QPushButton* browse = makeButton(tr("Durchsuchen ..."), [this] { changeUpdatePath(); });
    QPushButton* apply = makeButton(tr("Aktualisieren"), [this] { updateNow(); });
    apply->setDefault(true);

    auto* steps = new QGridLayout;
    steps->addWidget(explanation, 0, 0, 1, 2);
    steps->addWidget(
        new QLabel(tr("1. Die für die Aktualisierung notwendige Datei aus dem Internet holen.")), 1,
        0);
    steps->addWidget(fetch, 1, 1);
    steps->addWidget(makeCaption(tr("2. Pfad der Aktualisierungsdatei angeben."), updatePath_), 2,
                     0);
    steps->addWidget(updatePath_, 3, 0);
    steps->addWidget(browse, 3, 1);
    steps->addWidget(new QLabel(tr("3. Aktualisierung durchführen.")), 4, 0);
    steps->addWidget(apply, 4, 1);
    steps->setColumnStretch(0, 1);
    return steps;
}

int UpdateBooksDlg::execWithInit(UpdateBooks* logic) {
    logic_ = logic;
    std::string title;
    for (bool more = logic->getFirstBookTitle(title); more; more = logic->getNextBookTitle(title))
        updateBookList_->addItem(fromLatin1(title));
    updateBookList_->setCurrentRow(0);
    return exec();
}

void UpdateBooksDlg::bookSelectionChanged(int row) {
    logic_->bookSelectionChanged(row);
    lastUpdateState_->setText(fromLatin1(logic_->currentUpdateState()));
    updatePath_->setText(fromPath(logic_->updateFileName()));
}

void UpdateBooksDlg::changeUpdatePath() {
    const QString file = QFileDialog::getOpenFileName(this, windowTitle(), updatePath_->text(),
                                                      UpdateBooks::updateFilter());
    if (!file.isEmpty()) updatePath_->setText(file);
}

void UpdateBooksDlg::updateNow() {
    // The text may have been pasted from a browser.
    if (logic_->updateBook(toPath(updatePath_->text().section("file:", -1)))) accept();
}
