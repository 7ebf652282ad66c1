/*
 * Settles what this edition offers, mostly through constants that callers ask for over the hook
 * interface. The answers on books, remarks, markers, bookmarks and the archive tree depend on
 * `isTolvaneQuelt` instead, and so can change during start-up. Paths, picture export and message
 * boxes need real work and are defined in source files. The object also holds the text behind the
 * application path it hands out, and the factory to put back when it goes.
 */
#pragma once

#include <string>

#include "config/edition/reducededition.h"
#include "config/edition/tolvanemessageids.h"

/// This edition's answers, where they differ from the defaults of the hooks.
///
/// A factory is the installed one from its construction to its destruction; then the one that it
/// replaced, if any, takes over again.
class TolvaneFactory : public TolvaneMessageIds {
public:
    TolvaneFactory();
    ~TolvaneFactory() override;

    int programVersion() const override { return 410; }
    virtual bool isTextAndPictureVersion() const { return false; }

    // Folders and files.
    const char* applicationPath() const override;
    // Null is stored as an empty path, since a `std::string` must not be assigned from a null
    // pointer.
    void setAlternateAppPath(const char* path) override { alternateAppPath_ = path ? path : ""; }
    const char* writeablePath() const override { return ".tolvane"; }
    const char* networkPasswordFilename() const override { return "KELVO.LC"; }
    bool isFileStoredInApplicationFileSystem(const char* name) const override;

    // Books and searching.
    const char* getOrigZMDTitle(int) const override { return nullptr; }
    bool isCompatibleBook(int) override { return false; }
    bool activateAllBooksIfNoBookActive() override { return false; }
    bool saveDeactivatedBooks() override { return false; }
    bool isEnabledPhysicalEntrypoint(int, unsigned, int) const override { return false; }
    bool supportSmartSearchMode() override { return true; }
    bool alwaysUseFulltextSearchInBWBs() override { return true; }
    bool checkForBWBFulltext() override { return true; }
    bool updateFulltextIndex() override { return true; }
    bool cleanTruncatedHyperlinks() override { return true; }
    int getTotalIncrementalEntriesCnt() override { return 0; }

    // Personal data.
    bool supportPersonalArea() const override { return false; }
    // This and the four answers like it read the flag on each call. It is true until start-up has
    // found the resource archive, so an answer fetched before that and kept would leave the
    // personal data switched off.
    bool supportUserBooks() const override { return !isTolvaneQuelt; }
    bool supportUserRemarks() const override { return !isTolvaneQuelt; }
    bool supportUserMarkers() const override { return !isTolvaneQuelt; }
    bool supportUserBookmarks() const override { return !isTolvaneQuelt; }
    bool supportArchiveTree() const override { return !isTolvaneQuelt; }
    // Off whatever the flag says, unlike the other kinds of personal data above.
    bool supportUserLinks() const override { return false; }

    // Updates.
    const char* updatesPath() override;
    const char* updateKIDescription() const override { return ""; }
    void showUpdateSuccess() const override {}
    const char* lastUpdateDate() override { return nullptr; }
    bool isUpdatePresent() override { return false; }
    bool isVentoraUpdated() const override { return false; }

    // Display and export.
    const char* defFontName() const override { return defaultFontName(); }
    int defTextSize() const override { return 18; }
    int defTreeSize() const override { return 13; }
    // Goes through the virtual call, so a derived factory that changes `defTextSize` changes this
    // too.
    int defaultFontSize() const override { return defTextSize(); }
    bool tableUsesLightLineShading() const override { return false; }
    int tableCellPadding() const override { return 7; }
    bool upArrowBeforeAnchor() const override { return false; }
    // Appends the picture as PNG in hexadecimal, with its size at 25 units per pixel: 100 pixels
    // become 2500. When the picture cannot be loaded, `out` stays as it is.
    void convertImageToRTF(std::string& out, const char* fileName) override;
    // Saves the picture as PNG in `directory` and appends an image tag that links to it.
    // "pics/a.bmp" becomes "a.png", or "a-2.png" if the first name holds something else, and so on
    // for up to 100 names. Nothing is appended when the directory is null, or when loading, naming
    // or saving fails.
    void convertImageToHTML(std::string& out, const char* directory, const char* fileName) override;
    // Gives the code for OK, yes or no, and `kAnswerNone` for any other outcome.
    int messageBoxImpl(const char* text, const char* caption, unsigned flags) override;
    int utf8MessageBoxImpl(const char* text, const char* caption, unsigned flags) override;

    // Media: only what stands in an entry, and no multimedia CDs.
    bool supportOnlyInlineSounds() const override { return true; }
    bool animaIsAvailable() const override { return false; }
    bool supportStadtrundgaenge() const override { return false; }
    bool supportInteraktivitaetenAndPanoramen() const override { return false; }
    int getMediaCategory(const char*) const override { return 10; }
    int getCDNr(const char*) const override { return 0; }
    int getStadtrundgaengeCDNr() const override { return 0; }
    int getSchuleCDNr() const override { return 0; }
    const char* getCDLabelPrefix() const override { return nullptr; }
    std::string getCDLabel(int) override { return {}; }
    const char* pictureLabel(const char*) override { return nullptr; }
    const char* wexPictureLabel() override { return nullptr; }
    const char* animaLabel() override { return nullptr; }
    const char* soundLabel() override { return nullptr; }
    const char* movieLabel(int) override { return nullptr; }
    const char* stadtrundgangLabel() override { return nullptr; }
    bool isPremiumVersion() const override { return false; }
    bool isDVDVersion() const override { return false; }

private:
    // Not owned, and reinstalled by the destructor, so it has to outlive this object.
    ApplicationSpecificFactory* replaced_;
    // Backs the pointer that `applicationPath` returns. It is mutable because that const method
    // refreshes it when the path has changed.
    mutable std::string applicationPath_;
    std::string alternateAppPath_;
};
