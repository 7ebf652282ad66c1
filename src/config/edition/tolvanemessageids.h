#pragma once

#include "base/hooks/applicationspecificfactory.h"
#include "base/messages/messageids.h"

/// The share of `TolvaneFactory` that says which built-in text stands behind each message.
class TolvaneMessageIds : public ApplicationSpecificFactory {
public:
    unsigned defaultMsgCaptionId() override { return getIDS_MSG_CAPTION(); }
    unsigned noMemExitId() override { return msg::kOutOfMemory; }

    // Captions of the root collection and its children.
    unsigned getIDS_TREE_ROOT() const override { return msg::kTreeRoot; }
    unsigned getIDS_TREE_DESK() const override { return msg::kTreeDesk; }
    unsigned getIDS_TREE_BOOKTABLES() const override { return msg::kTreeBookTables; }
    unsigned getIDS_TREE_BOOKS() const override { return msg::kTreeBooks; }
    unsigned getIDS_TREE_USERBOOKS() const override { return msg::kTreeUserBooks; }
    unsigned getIDS_TREE_LINKS() const override { return msg::kTreeLinks; }
    unsigned getIDS_TREE_BOOKMARKS() const override { return msg::kTreeBookmarks; }
    unsigned getIDS_TREE_CATCHWORDS() const override { return msg::kTreeCatchwords; }
    unsigned getIDS_TREE_REMARKS() const override { return msg::kTreeRemarks; }
    unsigned getIDS_TREE_PENMARKINGS() const override { return msg::kTreePenMarkings; }
    unsigned getIDS_TREE_SEARCH_RESULTS() const override { return msg::kTreeSearchResults; }
    unsigned getIDS_TREE_HISTORY() const override { return msg::kTreeHistory; }
    unsigned getIDS_TREE_WASTE_BASKET() const override { return msg::kTreeWasteBasket; }

    // Titles of a search result.
    unsigned getIDS_FOUND() const override { return msg::kFound; }
    unsigned getIDS_FOUND_IMPLICIT_FULLTEXT() const override { return msg::kFoundImplicitFulltext; }
    unsigned getIDS_FOUND_IMPLICIT_FULLTEXT_RUSSIAN() const override {
        return msg::kFoundImplicitFulltextRussian;
    }
    unsigned getIDS_FOUND_IMPLICIT_HEADERS() const override { return msg::kFoundImplicitHeaders; }
    unsigned getIDS_FOUND_IMPLICIT_HEADERS_RUSSIAN() const override {
        return msg::kFoundImplicitHeadersRussian;
    }
    unsigned getIDS_FOUND_IMPLICIT_PHONETIC() const override { return msg::kFoundImplicitPhonetic; }
    unsigned getIDS_FOUND_IMPLICIT_PHONETIC_RUSSIAN() const override {
        return msg::kFoundImplicitPhoneticRussian;
    }
    unsigned getIDS_FOUND_INCREMENTALLY() const override { return msg::kFoundIncrementally; }
    unsigned getIDS_FOUND_INCREMENTALLY_RUSSIAN() const override {
        return msg::kFoundIncrementallyRussian;
    }
    unsigned getIDS_FOUND_RUSSIAN() const override { return msg::kFoundRussian; }

    // Installing an update.
    unsigned getIDS_UPDATE_ALREADY_INSTALLED() const override {
        return msg::kUpdateAlreadyInstalled;
    }
    unsigned getIDS_UPDATE_FAILED() const override { return msg::kUpdateFailed; }
    unsigned getIDS_UPDATE_FAILED1() const override { return msg::kUpdateFileMissing; }
    unsigned getIDS_UPDATE_FILE_BROKEN() const override { return msg::kUpdateFileBroken; }
    unsigned getIDS_UPDATE_OLD() const override { return msg::kUpdateOld; }
    unsigned getIDS_PACKED_UPDATE_FILE_NOT_COMPLETE() const override {
        return msg::kPackedUpdateNotComplete;
    }
    unsigned getIDS_PACKED_UPDATE_FILE_NOT_CORRECT() const override {
        return msg::kPackedUpdateNotCorrect;
    }
    unsigned getIDS_PACKED_UPDATE_FILE_NOT_FOUND() const override {
        return msg::kPackedUpdateNotFound;
    }

    // Reaching the book database and the network folder.
    unsigned getIDS_ERRNOTCONNECT() const override { return msg::kDatabaseNotOpened; }
    unsigned getIDS_NETWORK_ACCESS_ERROR() const override { return msg::kNetworkAccessError; }
    unsigned getIDS_NEW_VERSION_IN_NETWORK() const override { return msg::kNewVersionInNetwork; }
    unsigned getID_LDBERR_NOCONNECT() const override { return msg::kBookNotOpened; }
    unsigned getID_LDBERR_NOCONNECT2() const override { return msg::kBookInFolderNotOpened; }
    unsigned getID_LDBERR_NO_HOME() const override { return msg::kNoHome; }
    unsigned getID_LDBERR_NOT_CONNECTED() const override { return msg::kNotConnected; }
    unsigned getID_LDBERR_NOT_LDB_URL() const override { return msg::kNotADatabaseUrl; }
    unsigned getID_LDBMSG_CONNECTED() const override { return msg::kDatabaseOpen; }
    unsigned getID_LDBMSG_NOT_CONNECTED() const override { return msg::kDatabaseClosed; }

    // Other messages, captions and stand-in titles.
    unsigned getIDS_ANCHOR_WITH_TYPE() const override { return msg::kAnchorWithType; }
    unsigned getIDS_BOOK_BROKEN() const override { return msg::kBookBroken; }
    unsigned getIDS_COULDNT_SAVE_FILE() const override { return msg::kCouldNotSaveFile; }
    unsigned getIDS_DEFAULT_ENTRY_TITLE() const override { return msg::kDefaultEntryTitle; }
    unsigned getIDS_DICTIONARY() const override { return msg::kDictionary; }
    unsigned getIDS_DOC_WITH_TYPE() const override { return msg::kDocumentWithType; }
    unsigned getIDS_QVX_CD_NAME() const override { return msg::kQvxCdName; }
    unsigned getIDS_EMERGENCY_DATA() const override { return msg::kEmergencyData; }
    unsigned getIDS_ENZYKLOPAEDIA() const override { return msg::kEncyclopaedia; }
    unsigned getIDS_ERR_DELETED_ANCHOR() const override { return msg::kObjectAlreadyDeleted; }
    unsigned getIDS_FATAL_ERROR_OCCURED_PRG_WILL_EXIT() const override { return msg::kFatalError; }
    unsigned getIDS_FULLTEXT_FILTER() const override { return msg::kFulltextFilter; }
    unsigned getIDS_HIERARCHIE_FILTER() const override { return msg::kHierarchyFilter; }
    unsigned getIDS_HISTORYLIST_WITH_TYPE() const override { return msg::kHistoryListWithType; }
    unsigned getIDS_INSERT_CDROM() const override { return msg::kInsertCdrom; }
    unsigned getIDS_I_COULDNT_LAUNCH_FOR_SOME_REASON() const override {
        return msg::kCouldNotLaunch;
    }
    unsigned getIDS_MSG_CAPTION() const override { return msg::kMessageCaption; }
    unsigned getIDS_NO_PICTURE() const override { return msg::kNoPicture; }
    unsigned getIDS_NO_TEXT_SEARCHABLE() const override { return msg::kNoTextSearchable; }
    unsigned getIDS_Nofindstr() const override { return msg::kNothingFound; }
    unsigned getIDS_OLD_RUSSIAN_NOT_SUPPORTED() const override {
        return msg::kOldRussianNotSupported;
    }
    unsigned getIDS_PROTERRWRNGPROT() const override { return msg::kWrongProtocol; }
    unsigned getIDS_RULES_BOOK_NOT_INSTALLED() const override {
        return msg::kRulesBookNotInstalled;
    }
    unsigned getIDS_TITLE_ERROR() const override { return msg::kTitleError; }
    unsigned getIDS_TITLE_INFO() const override { return msg::kTitleInfo; }
    unsigned getIDS_WAIT_UNINSTALL_DLG_TITLE() const override { return msg::kWaitUninstallTitle; }
    unsigned getIDS_WEB_PAGE_ERROR() const override { return msg::kWebPageError; }
    unsigned getIDS_WITHOUT_TITLE() const override { return msg::kWithoutTitle; }
    unsigned getIDS_ERR_CAPTION() const override { return msg::kErrorCaption; }

    // Descriptions of the document types.
    virtual unsigned getIDS_COLLECTION_WITH_DOCTYPE() const { return msg::kCollectionWithType; }
    virtual unsigned getIDS_FTPDOC_WITH_PROTOCOL() const { return msg::kFtpDocumentWithProtocol; }
    virtual unsigned getIDS_GENERICDOC_WITH_DOCTYPE() const {
        return msg::kGenericDocumentWithType;
    }
    virtual unsigned getIDS_IMAGEDOC_WITH_DOCTYPE() const { return msg::kImageDocumentWithType; }
    virtual unsigned getIDS_MOVIEDOC_WITH_DOCTYPE() const { return msg::kMovieDocumentWithType; }
    virtual unsigned getIDS_PICDOC_WITH_DOCTYPE() const { return msg::kPicDocumentWithType; }
    virtual unsigned getIDS_POSTSCRIPTDOC_WITH_DOCTYPE() const {
        return msg::kPostScriptDocumentWithType;
    }
    virtual unsigned getIDS_SCENEDOC_WITH_DOCTYPE() const { return msg::kSceneDocumentWithType; }
    virtual unsigned getIDS_SHEETDOC_WIDTH_DOCTYPE() const { return msg::kSheetDocumentWithType; }
    virtual unsigned getIDS_SOUNDDOC_WIDTH_DOCTYPE() const { return msg::kSoundDocumentWithType; }
    virtual unsigned getIDS_TEXTDOC_WITH_DOCTYPE() const { return msg::kTextDocumentWithType; }
    virtual unsigned getIDS_WMFDOC_WITH_DOCTYPE() const { return msg::kWmfDocumentWithType; }
};
