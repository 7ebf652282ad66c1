/*
 * Declares a dialog that edits options owned by its caller. Its constructor takes the number of
 * the tab to open with, and confirming it runs slotOnOK.
 */
#pragma once

#include <QDialog>

#include "config/options/optionsmarker.h"

class CKelvoOptions;
class OptionPage;
class QTabWidget;

/// The settings dialog. It changes the options, and stores them, only when the user confirms it.
class ConfigurationDialog : public QDialog {
    Q_OBJECT

public:
    // The values serve as tab indices, so their order must be that in which the constructor adds
    // the pages.
    enum Page { kBrowserPage, kAppearancePage, kSearchPage, kBehaviourPage, kSoundPage };

    static constexpr int kSmallestFont = COptionsMarker::kSmallestFontSize;
    static constexpr int kLargestFont = COptionsMarker::kLargestFontSize;

    ConfigurationDialog(CKelvoOptions& options, int page, QWidget* parent = nullptr);

    void slotOnOK();

private:
    OptionPage& addPage(const QString& title);
    void fillBrowserPage(OptionPage& page);
    void fillAppearancePage(OptionPage& page);
    void fillSearchPage(OptionPage& page);
    void fillBehaviourPage(OptionPage& page);
    void fillSoundPage(OptionPage& page);

    // Not owned; must outlive the dialog.
    CKelvoOptions& options_;
    QTabWidget* pages_;
};
