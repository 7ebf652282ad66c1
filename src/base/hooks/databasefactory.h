#pragma once

#include <string>

#include "base/hooks/factoryincluder.h"
#include "base/hooks/messageidhooks.h"

class C_FileSystem;
class COptionsSearch;
class CView;
class ObjectPtr;

/// What the database engine, and everything built on it, asks of the edition.
///
/// A `const char*` result belongs to the factory. Null means "none" and differs from "".
class DatabaseFactory : public MessageIdHooks {
public:
    virtual int programVersion() const = 0;

    // ---- Folders and files

    /// The data directory, which holds the books.
    virtual const char* applicationPath() const = 0;
    /// A key of the section "Settings" whose value, when present, replaces the data directory.
    virtual const char* applicationPathTopic() const { return ""; }
    virtual void setAlternateAppPath(const char* /*path*/) {}
    /// The folder of the user's own data, relative to the home directory.
    virtual const char* writeablePath() const = 0;
    virtual const char* writeablePathZMDVersion() const { return ""; }
    /// Where the named volume is mounted.
    virtual std::string getPathFromVolumeName(const char* /*volume*/) { return {}; }

    virtual const char* networkPasswordFilename() const { return nullptr; }
    virtual const char* userbookLDFileName() const { return nullptr; }
    virtual const char* personalPCOFileName() const { return ""; }
    virtual const char* personalKIFileName() const { return ""; }
    virtual const char* const* getPersonalAreaExportFileNames(int& count) const;
    virtual const char* filenamePrefix() const { return nullptr; }
    virtual const char* oldIdsMapFileName() const { return nullptr; }
    virtual const char* newIdsMapFileName() const { return nullptr; }
    virtual const char* entryInfosFileNameBody() const { return nullptr; }
    virtual const char* animaToAppFileName() const { return nullptr; }
    virtual const char* appToAnimaFileName() const { return nullptr; }
    virtual const char* atlasToAppFileName() const { return nullptr; }
    /// The base name of the table of theme areas.
    virtual std::string getThemeDB() const { return {}; }
    virtual std::string getMappingFileInfo(int /*number*/, bool& /*flag*/) { return {}; }
    virtual std::string getMappingFileName(int /*number*/) { return {}; }
    virtual std::string getMappingFileName(const std::string& /*name*/, bool /*flag*/) {
        return {};
    }

    // ---- Packed file systems

    /// Mounts the files of that base name; `name` is the member that the caller is after.
    virtual bool mountFileSystem(C_FileSystem& fileSystem, const char* name, const char* baseName,
                                 bool compressed);
    /// Mounts the file system of the object's book. False only when the book has none: whether
    /// mounting worked is for `fileSystem` to say.
    bool mountFileSystem(C_FileSystem& fileSystem, const ObjectPtr& object, const char* name);
    /// The base name of the file system of the object's book; a leading '*' means "compressed".
    std::string getFileSystemInfo(const ObjectPtr& object, const char* name);
    /// May redirect the member `name` to another file system.
    virtual void expandFileSystemInfo(const std::string& /*name*/, std::string& /*baseName*/) {}
    virtual bool isFileStoredInThumbFileSystem(const char* /*name*/) const { return false; }
    virtual bool isFileStoredInApplicationFileSystem(const char* /*name*/) const { return false; }

    // ---- Kinds of edition

    /// The database features of the multimedia edition.
    virtual bool supportQR7MXDatabaseFeatures() const { return false; }
    virtual bool isNetworkVersion() { return false; }
    virtual bool runsFromUSBMedium() const { return false; }
    virtual bool isChinaZMD() const { return false; }
    virtual bool isZF() { return false; }
    virtual const char* getOrigZMDTitle(int /*number*/) const { return ""; }

    // ---- Books

    /// The name of the default book, the user's database.
    static const char* defaultDBName() { return defaultDBName_; }
    /// Asked about books whose description carries such a number; false keeps the book out.
    virtual bool isCompatibleBook(int /*number*/) { return true; }
    /// The code of data files that are marked as scrambled; 0 for none.
    virtual int encryptionCodeForMainData() { return 0; }
    /// 0 keeps the book list in file order.
    virtual int bookListSortMethod() { return 0; }
    virtual bool activateAllBooksIfNoBookActive() { return true; }
    virtual bool saveDeactivatedBooks() { return true; }
    virtual bool deskBookInactiveDefault() const { return false; }
    virtual int titleBookTableID() const { return -1; }

    // ---- Entries and their ids

    virtual std::string dbnameFromSGMLId(const char* sgmlId, const char* defaultName) const;
    virtual const char* getDBNameForSGMLId(const char* /*sgmlId*/) { return defaultDBName(); }
    /// The prefix of numeric SGML ids.
    virtual const char* mainIdPrefix() const { return ""; }
    virtual bool nestsExist() const { return false; }
    virtual bool isEntryPointInValidRange(unsigned /*entryPoint*/) const { return true; }
    virtual bool supportDisabledPhysicalEntrypoints() const { return false; }
    virtual bool isEnabledPhysicalEntrypoint(int /*book*/, unsigned /*entryPoint*/,
                                             int /*kind*/) const {
        return true;
    }

    // ---- Searching

    virtual bool supportSmartSearchMode() { return false; }
    virtual bool useLemmatizerDB() { return false; }
    /// User dictionaries are always searched in full text.
    virtual bool alwaysUseFulltextSearchInBWBs() { return false; }
    /// User dictionaries get full-text index files.
    virtual bool checkForBWBFulltext() { return false; }
    /// Storing a document updates the full-text index.
    virtual bool updateFulltextIndex() { return false; }
    virtual bool hyperlinkUseGlobalSearchOptions() { return false; }
    virtual bool cleanTruncatedHyperlinks() { return false; }
    /// Follows a link whose target was cut short.
    virtual void doExternalSearch(const char* /*text*/, bool /*external*/,
                                  const COptionsSearch* /*options*/) const {}
    virtual void displayOnlyWithWeblinks(bool /*on*/) {}
    /// The bounds and the size of the incremental word list.
    virtual unsigned minWordListEntrpt() { return 0; }
    virtual unsigned maxWordListEntrpt() { return 0; }
    virtual int getTotalIncrementalEntriesCnt() { return -1; }

    // ---- Media

    /// When false, JPEG pictures are converted to BMP before they are handed over.
    virtual bool supportJPGsDirectly() const { return true; }
    virtual bool supportOnlyInlineSounds() const { return false; }
    /// A recorded speech comes with a long text.
    virtual bool redeIsLongText() const { return true; }
    virtual bool supportAnima() const { return false; }
    virtual bool animaIsAvailable() const { return true; }
    virtual bool isAnimaByFileName(const char* /*fileName*/) { return false; }
    virtual bool isAnimaByTitle(const char* /*title*/) { return false; }
    virtual bool isQTVRByTitle(const char* /*title*/) { return false; }
    virtual bool supportStadtrundgaenge() const { return true; }
    virtual bool supportInteraktivitaetenAndPanoramen() const { return true; }
    virtual unsigned getMediaMsgIdForCD(int /*cdNumber*/) const { return 0; }

    // ---- Personal data

    virtual bool supportPersonalArea() const { return true; }
    virtual bool supportUserBooks() const { return true; }
    virtual bool supportUserRemarks() const { return true; }
    virtual bool supportUserCatchwords() const { return false; }
    virtual bool supportUserMarkers() const { return false; }
    virtual bool supportUserLinks() const { return true; }
    virtual bool supportUserBookmarks() const { return true; }
    virtual bool supportBooktables() const { return false; }
    virtual bool supportDesk() { return false; }
    virtual bool supportArchiveTree() const { return false; }

    // ---- Display

    virtual const char* defFontName() const { return "Arial"; }
    virtual int defTextSize() const { return 10; }
    virtual int defTreeSize() const { return 10; }
    virtual unsigned defaultMsgId() const { return 0; }
    virtual void beginBusyCursor() {}
    virtual void endBusyCursor() {}
    virtual void setShowingAddition(bool /*showing*/) {}
    virtual void updateViewsGuiUtils(CView* /*view*/) {}

    // ---- Updates

    virtual bool supportIncrementalUpdate() const { return false; }
    /// The folder of the update data.
    virtual const char* updatesPath();
    /// The folder into which packed updates are unpacked.
    virtual std::string getUpdateTempPath();
    virtual const char* packedUpdateFileNameBody() const { return nullptr; }
    virtual const char* updateKIDescription() const { return nullptr; }
    virtual const char* updateFIDescription() const { return nullptr; }
    virtual const char* updateBOFDescription() const { return nullptr; }

    /// Lists of file names, each ended by a null.
    virtual const char* const* updateFileNames() const { return nullptr; }
    virtual const char* const* ventoraUpdateFileNames() const;
    virtual const char* const* jugendUpdateFileNames() const;
    virtual const char* const* optionalUpdateDataFiles() const;
    virtual const char* const* otherZMDUpdateFileNames() const;

    /// The first entry point of update data.
    virtual unsigned updateDataStartEntrypoint() const { return 0; }
    bool isUpdatedEntry(unsigned entryPoint) const;

    bool installUpdateFromPackedFileSystem(const char* path, bool reload);
    virtual bool insertMapFromFile(const char* /*fileName*/) const { return false; }
    virtual void showUpdateSuccess() const = 0;
    virtual void registerLastUpdateDate() const {}

    /// As "2004-03-09". While the default book has no update, the answer of the call before.
    virtual const char* lastUpdateDate();
    virtual std::string getLastUpdateDateNice() { return {}; }
    virtual bool isUpdatePresent();
    virtual bool isVentoraUpdated() const;
    bool updateInstalledDuringProgramExecution();
    bool wasUpdateMediaNotInstalled(const char* mediaName);
    void forgetThatUpdateMediaWasNotInstalled(const char* mediaName);

protected:
    ~DatabaseFactory() = default;

    /// Keeps a text alive for `updatesPath` to answer.
    const char* holdUpdatesPath(std::string path);

private:
    static constexpr const char* defaultDBName_ = "";

    std::string lastUpdateDate_;
    std::string updatesPath_;
};

/// Null while no factory is installed.
DatabaseFactory* databaseFactory();
