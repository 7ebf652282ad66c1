#pragma once

#include "base/hooks/applicationspecificfactory.h"

/// The share of `TolvaneFactory` that says which built-in text stands behind each message.
class TolvaneMessageIds : public ApplicationSpecificFactory {
public:
    unsigned defaultMsgCaptionId() override { return getIDS_MSG_CAPTION(); }
    unsigned noMemExitId() override { return 1001; }

    // Captions of the root collection and its children.
    unsigned getIDS_TREE_ROOT() const override { return 35; }
    unsigned getIDS_TREE_DESK() const override { return 36; }
    unsigned getIDS_TREE_BOOKTABLES() const override { return 37; }
    unsigned getIDS_TREE_BOOKS() const override { return 38; }
    unsigned getIDS_TREE_USERBOOKS() const override { return 39; }
    unsigned getIDS_TREE_LINKS() const override { return 40; }
    unsigned getIDS_TREE_BOOKMARKS() const override { return 41; }
    unsigned getIDS_TREE_CATCHWORDS() const override { return 42; }
    unsigned getIDS_TREE_REMARKS() const override { return 43; }
    unsigned getIDS_TREE_PENMARKINGS() const override { return 44; }
    unsigned getIDS_TREE_SEARCH_RESULTS() const override { return 45; }
    unsigned getIDS_TREE_HISTORY() const override { return 46; }
    unsigned getIDS_TREE_WASTE_BASKET() const override { return 47; }

    // Titles of a search result.
    unsigned getIDS_FOUND() const override { return 33; }
    unsigned getIDS_FOUND_IMPLICIT_FULLTEXT() const override { return 259; }
    unsigned getIDS_FOUND_IMPLICIT_FULLTEXT_RUSSIAN() const override { return 262; }
    unsigned getIDS_FOUND_IMPLICIT_HEADERS() const override { return 260; }
    unsigned getIDS_FOUND_IMPLICIT_HEADERS_RUSSIAN() const override { return 264; }
    unsigned getIDS_FOUND_IMPLICIT_PHONETIC() const override { return 253; }
    unsigned getIDS_FOUND_IMPLICIT_PHONETIC_RUSSIAN() const override { return 263; }
    unsigned getIDS_FOUND_INCREMENTALLY() const override { return 250; }
    unsigned getIDS_FOUND_INCREMENTALLY_RUSSIAN() const override { return 261; }
    unsigned getIDS_FOUND_RUSSIAN() const override { return 34; }

    // Installing an update.
    unsigned getIDS_UPDATE_ALREADY_INSTALLED() const override { return 2008; }
    unsigned getIDS_UPDATE_FAILED() const override { return 236; }
    unsigned getIDS_UPDATE_FAILED1() const override { return 235; }
    unsigned getIDS_UPDATE_FILE_BROKEN() const override { return 240; }
    unsigned getIDS_UPDATE_OLD() const override { return 999; }
    unsigned getIDS_PACKED_UPDATE_FILE_NOT_COMPLETE() const override { return 238; }
    unsigned getIDS_PACKED_UPDATE_FILE_NOT_CORRECT() const override { return 239; }
    unsigned getIDS_PACKED_UPDATE_FILE_NOT_FOUND() const override { return 237; }

    // Reaching the book database and the network folder.
    unsigned getIDS_ERRNOTCONNECT() const override { return 176; }
    unsigned getIDS_NETWORK_ACCESS_ERROR() const override { return 147; }
    unsigned getIDS_NEW_VERSION_IN_NETWORK() const override { return 146; }
    unsigned getID_LDBERR_NOCONNECT() const override { return 222; }
    unsigned getID_LDBERR_NOCONNECT2() const override { return 224; }
    unsigned getID_LDBERR_NO_HOME() const override { return 232; }
    unsigned getID_LDBERR_NOT_CONNECTED() const override { return 231; }
    unsigned getID_LDBERR_NOT_LDB_URL() const override { return 230; }
    unsigned getID_LDBMSG_CONNECTED() const override { return 228; }
    unsigned getID_LDBMSG_NOT_CONNECTED() const override { return 227; }

    // Other messages, captions and stand-in titles.
    unsigned getIDS_ANCHOR_WITH_TYPE() const override { return 18460; }
    unsigned getIDS_BOOK_BROKEN() const override { return 150; }
    unsigned getIDS_COULDNT_SAVE_FILE() const override { return 18483; }
    unsigned getIDS_DEFAULT_ENTRY_TITLE() const override { return 48; }
    unsigned getIDS_DICTIONARY() const override { return 18512; }
    unsigned getIDS_DOC_WITH_TYPE() const override { return 18463; }
    unsigned getIDS_QVX_CD_NAME() const override { return 155; }
    unsigned getIDS_EMERGENCY_DATA() const override { return 18464; }
    unsigned getIDS_ENZYKLOPAEDIA() const override { return 18513; }
    unsigned getIDS_ERR_DELETED_ANCHOR() const override { return 206; }
    unsigned getIDS_FATAL_ERROR_OCCURED_PRG_WILL_EXIT() const override { return 18473; }
    unsigned getIDS_FULLTEXT_FILTER() const override { return 18502; }
    unsigned getIDS_HIERARCHIE_FILTER() const override { return 18501; }
    unsigned getIDS_HISTORYLIST_WITH_TYPE() const override { return 18448; }
    unsigned getIDS_INSERT_CDROM() const override { return 152; }
    unsigned getIDS_I_COULDNT_LAUNCH_FOR_SOME_REASON() const override { return 18474; }
    unsigned getIDS_MSG_CAPTION() const override { return 151; }
    unsigned getIDS_NO_PICTURE() const override { return 18510; }
    unsigned getIDS_NO_TEXT_SEARCHABLE() const override { return 127; }
    unsigned getIDS_Nofindstr() const override { return 357; }
    unsigned getIDS_OLD_RUSSIAN_NOT_SUPPORTED() const override { return 136; }
    unsigned getIDS_PROTERRWRNGPROT() const override { return 233; }
    unsigned getIDS_RULES_BOOK_NOT_INSTALLED() const override { return 128; }
    unsigned getIDS_TITLE_ERROR() const override { return 255; }
    unsigned getIDS_TITLE_INFO() const override { return 246; }
    unsigned getIDS_WAIT_UNINSTALL_DLG_TITLE() const override { return 131; }
    unsigned getIDS_WEB_PAGE_ERROR() const override { return 18546; }
    unsigned getIDS_WITHOUT_TITLE() const override { return 18462; }
    unsigned getIDS_ERR_CAPTION() const override { return 154; }

    // Descriptions of the document types.
    virtual unsigned getIDS_COLLECTION_WITH_DOCTYPE() const { return 18466; }
    virtual unsigned getIDS_FTPDOC_WITH_PROTOCOL() const { return 18459; }
    virtual unsigned getIDS_GENERICDOC_WITH_DOCTYPE() const { return 18458; }
    virtual unsigned getIDS_IMAGEDOC_WITH_DOCTYPE() const { return 18451; }
    virtual unsigned getIDS_MOVIEDOC_WITH_DOCTYPE() const { return 18453; }
    virtual unsigned getIDS_PICDOC_WITH_DOCTYPE() const { return 18450; }
    virtual unsigned getIDS_POSTSCRIPTDOC_WITH_DOCTYPE() const { return 18454; }
    virtual unsigned getIDS_SCENEDOC_WITH_DOCTYPE() const { return 18455; }
    virtual unsigned getIDS_SHEETDOC_WIDTH_DOCTYPE() const { return 18457; }
    virtual unsigned getIDS_SOUNDDOC_WIDTH_DOCTYPE() const { return 18452; }
    virtual unsigned getIDS_TEXTDOC_WITH_DOCTYPE() const { return 18449; }
    virtual unsigned getIDS_WMFDOC_WITH_DOCTYPE() const { return 18456; }
};
