/*
 * Builds the tabs of the settings dialog from the current options and writes the values back on
 * OK. Each fill function hands an OptionPage the present value of a setting together with a
 * function that stores it. Nothing runs these functions until slotOnOK applies the pages one by
 * one, so Cancel simply drops what was entered. Most settings end in options_, while the browser
 * and sound fields go to the settings store directly.
 */
#include "app/settings/configurationdialog.h"

#include <functional>

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFontComboBox>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include "app/personal/backupcommands.h"
#include "app/settings/optionpage.h"
#include "config/options/kelvooptions.h"
#include "config/system/webutils.h"
#include "personal/backup/backupremindermessagebox.h"
#include "viewer/displaysetup.h"
#include "viewer/sound/soundplayer.h"
#include "viewer/util/qtext.h"

namespace {

constexpr int kLongestIncrementalTerm = COptionsWindows::kLongestImplicitTerm;
// In percent, while the options hold a factor: the entry 50 is stored as 0.5.
constexpr int kPictureScales[] = {10, 20, 50, 100, 200, 500, 1000};

void addFontChoice(OptionPage& page, COptionsMarker& marker) {
    auto* fonts = new QFontComboBox;
    fonts->setEditable(false);
    fonts->setFontFilters(QFontComboBox::ScalableFonts);
    fonts->setCurrentFont(QFont(fromLatin1(marker.GetFontName())));

    // The box shows a substitute for a font that is not installed; that is no choice of the user's.
    page.addRow(ConfigurationDialog::tr("&Schriftart:"), fonts,
                [fonts, &marker, shown = fonts->currentText()] {
                    // Picking another font and then returning to the one first shown counts as no
                    // change, so the stored name stays, even if it is that of a font not installed
                    // here.
                    if (fonts->currentText() != shown)
                        marker.SetFontName(toLatin1(fonts->currentText()));
                });
}

void addPictureScale(OptionPage& page, COptionsPictures& pictures) {
    auto* scales = new QComboBox;
    // The first item added to an empty combo box becomes the current one, so this entry stays
    // selected when no percentage below matches.
    scales->addItem(ConfigurationDialog::tr("proportional"), COptionsPictures::kProportionalScale);
    for (const int percent : kPictureScales) {
        scales->addItem(QString("%1 %").arg(percent), percent / 100.0);
        // Rounding to whole percents keeps the match from failing on binary fractions: a factor of
        // 0.2 need not give exactly 20 when multiplied by 100.
        if (qRound(pictures.pictureScale * 100) == percent)
            scales->setCurrentIndex(scales->count() - 1);
    }
    scales->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    page.addRow(ConfigurationDialog::tr("&Größe:"), scales,
                [scales, &pictures] { pictures.pictureScale = scales->currentData().toDouble(); });
}

/// Important passages always stand out in some way: with both switches off they would be colored
/// again at the next start. The one that is on alone cannot be turned off.
void keepOneOn(QCheckBox* first, QCheckBox* second) {
    // A box can be changed while it is off or while the other is on. With the first on and the
    // second off, the first is locked and the second is free; switching the second on frees both.
    const auto update = [first, second] {
        first->setEnabled(!first->isChecked() || second->isChecked());
        second->setEnabled(!second->isChecked() || first->isChecked());
    };
    for (QCheckBox* box : {first, second})
        QObject::connect(box, &QCheckBox::toggled, box, update);
    // The signal reports only later changes, so the state at the start has to be applied by hand.
    update();
}

}  // namespace

ConfigurationDialog::ConfigurationDialog(CKelvoOptions& options, int page, QWidget* parent)
    : QDialog(parent), options_(options), pages_(new QTabWidget) {
    setWindowTitle(tr("Einstellungen"));
    // The order of these five calls decides the tab numbers and must match the enum Page, as the
    // page argument is used as a tab index. The search page, for example, is added third and has
    // the index 2.
    fillBrowserPage(addPage(tr("Browser")));
    fillAppearancePage(addPage(tr("Darstellung")));
    fillSearchPage(addPage(tr("Suche")));
    fillBehaviourPage(addPage(tr("Verhalten")));
    fillSoundPage(addPage(tr("Ton")));
    pages_->setCurrentIndex(page);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &ConfigurationDialog::slotOnOK);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* column = new QVBoxLayout(this);
    // The tab widget was created without a parent; the layout makes the dialog its parent, which
    // then deletes it and its pages.
    column->addWidget(pages_);
    column->addWidget(buttons);
}

void ConfigurationDialog::slotOnOK() {
    // The pages go first, because WriteOptions can store only what they have put into options_.
    // The cast holds because addPage alone adds tabs, and it adds nothing but OptionPage objects.
    // That class has no Q_OBJECT, so qobject_cast would not work on it.
    for (int i = 0; i < pages_->count(); ++i)
        static_cast<OptionPage*>(pages_->widget(i))->apply();
    options_.WriteOptions();
    // Comes after the options have been changed, so that the styles are reloaded with the new
    // values in place.
    DisplaySetup::reloadStyles();
    accept();
}

// The tab widget takes ownership of the page, so the reference is good for as long as the dialog
// lives.
OptionPage& ConfigurationDialog::addPage(const QString& title) {
    auto* page = new OptionPage;
    pages_->addTab(page, title);
    return *page;
}

void ConfigurationDialog::fillBrowserPage(OptionPage& page) {
    page.addGroup(tr("Web-Browser"));
    page.addNote(
        tr("Dieses Programm öffnet die Web-Adressen, auf die Bücher und Verlage verweisen."));
    // The last argument is only the greyed hint of an empty field. It is not stored when the user
    // confirms.
    page.addProgram(tr("&Programm:"), "browser", "application", defaultBrowser());
    page.addText(tr("A&rgumente:"), "browser", "arguments");
    page.addNote(
        tr("Ohne eigene Angabe ist es „xdg-open“, wo es installiert ist, das den Browser der "
           "Arbeitsumgebung wählt. Die Argumente erhalten nur Browser, die Adressen an ein schon "
           "offenes Fenster geben (mit „-remote“)."));
}

void ConfigurationDialog::fillAppearancePage(OptionPage& page) {
    COptionsMarker& marker = options_.markerOptions;
    // Turns a setter of the marker into the one-argument function that the page wants. It binds
    // the address of a member of options_, not of a local, so it may be called long after this
    // function has returned. The options must outlive the dialog for the same reason.
    const auto set = [&marker](auto setter) { return std::bind_front(setter, &marker); };

    page.addGroup(tr("Schrift"));
    addFontChoice(page, marker);
    page.addNumber(tr("Größe im Ar&tikel:"), marker.GetTextSize(), kSmallestFont, kLargestFont,
                   set(&COptionsMarker::SetTextSize))
        ->setObjectName("textSize");
    page.addNumber(tr("Größe in &Listen:"), marker.GetTreeSize(), kSmallestFont, kLargestFont,
                   set(&COptionsMarker::SetTreeSize));

    page.addGroup(tr("Hervorhebungen"));
    page.addSwitch(tr("&Verweise farbig"), marker.GetLinksColored(),
                   set(&COptionsMarker::SetLinksColored));
    page.addSwitch(tr("Verweise &unterstrichen"), marker.GetLinksUnderline(),
                   set(&COptionsMarker::SetLinksUnderline));
    QCheckBox* colored =
        page.addSwitch(tr("&Wichtige Stellen farbig"), marker.GetImportantPartColored(),
                       set(&COptionsMarker::SetImportantPartColored));
    QCheckBox* underlined =
        page.addSwitch(tr("W&ichtige Stellen unterstrichen"), marker.GetImportantPartUnderlined(),
                       set(&COptionsMarker::SetImportantPartUnderlined));
    // Both switches must have their initial state by now, since the locking is worked out from it
    // at once.
    keepOneOn(colored, underlined);

    page.addGroup(tr("Bilder"));
    addPictureScale(page, options_.picturesOptions);
}

void ConfigurationDialog::fillSearchPage(OptionPage& page) {
    COptionsWindows& windows = options_.windowsOptions;
    const auto set = [&windows](auto setter) { return std::bind_front(setter, &windows); };

    page.addGroup(tr("Stichwortsuche"));
    QCheckBox* widen =
        page.addSwitch(tr("Bei &längeren Eingaben Treffer statt der Stichwortliste zeigen"),
                       windows.getImplicitSearch(), set(&COptionsWindows::setImplicitSearch));

    // The group box is kept because disabling it disables all the controls inside it in one step.
    QWidget* stages = page.addGroup(tr("Erweiterung"));
    page.addSwitch(tr("In allen Wörtern der &Titel suchen"), windows.getImplicitHeaderSearch(),
                   set(&COptionsWindows::setImplicitHeaderSearch));
    page.addSwitch(tr("Im &Volltext suchen"), windows.getImplicitFullTextSearch(),
                   set(&COptionsWindows::setImplicitFullTextSearch));
    page.addSwitch(tr("Ä&hnlich geschriebene Stichwörter suchen"),
                   windows.getImplicitPhoneticSearch(),
                   set(&COptionsWindows::setImplicitPhoneticSearch));
    page.addNumber(tr("&Stichwortliste bei Eingaben bis:"), windows.getImplicitMaxIncremental(), 0,
                   kLongestIncrementalTerm, set(&COptionsWindows::setImplicitMaxIncremental))
        ->setSuffix(tr(" Zeichen"));
    // Sets the initial state, which toggled does not report. Disabled controls still take part in
    // apply, so the choices in this group are stored and kept while the switch above is off.
    stages->setEnabled(widen->isChecked());
    connect(widen, &QCheckBox::toggled, stages, &QWidget::setEnabled);
}

void ConfigurationDialog::fillBehaviourPage(OptionPage& page) {
    COptionsWindows& windows = options_.windowsOptions;
    const auto set = [&windows](auto setter) { return std::bind_front(setter, &windows); };

    page.addGroup(tr("Bedienung"));
    page.addSwitch(tr("Einträge mit &einem Klick öffnen"), windows.getSingleClickInterface(),
                   set(&COptionsWindows::setSingleClickInterface));
    page.addSwitch(tr("Ab&kürzungen unter dem Mauszeiger erklären"),
                   windows.getDynamicAbbrevExpand(), set(&COptionsWindows::setDynamicAbbrevExpand));
    // This option is a plain field without a setter, so a lambda takes the place of the bound
    // function.
    page.addSwitch(tr("Text auch mit &Formatierung (RTF) kopieren"),
                   options_.clipboardOptions.copyAsRichText,
                   [this](bool on) { options_.clipboardOptions.copyAsRichText = on; });
    // The reminder is neither shown nor stored without personal data. A group meant for every user
    // has to be added above this line.
    if (!hasPersonalData()) return;

    page.addGroup(tr("Persönliche Daten"));
    // These are functions of the reminder's class, so this setting does not pass through options_,
    // yet it too is stored only on OK.
    page.addSwitch(tr("Nach 30 Tagen an die &Sicherung erinnern"),
                   BackupReminderMessagebox::wantReminder(),
                   BackupReminderMessagebox::setWantReminder);
}

void ConfigurationDialog::fillSoundPage(OptionPage& page) {
    page.addGroup(tr("Tonwiedergabe"));
    page.addNote(
        tr("Dieses Programm spielt Aussprachen und andere Töne ab. Es erhält den Namen einer "
           "WAV-Datei. Ohne eigene Angabe ist es das erste von „pw-play“, „paplay“, „aplay“ "
           "und „play“, das installiert ist."));
    page.addProgram(tr("&Programm:"), "soundplayer", "application", QTSoundPlayer::defaultPlayer());
}
