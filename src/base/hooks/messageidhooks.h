/*
 * Gives the engine one overridable question for each text it may show, so that it need not know
 * the ids of an edition. Every function answers 0 until an implementation overrides it, and an
 * edition therefore supplies only the texts it has. The functions hold no state, do not call one
 * another and may be asked in any order. The caller has to test for 0:
 * `MessageFactory::messageBox` loads and shows that id like any other.
 */
#pragma once

/// The string ids of the texts that the engine shows. An id of 0 means "no message".
class MessageIdHooks {
public:
    // Captions of the root collection and its children.
    virtual unsigned getIDS_TREE_BOOKMARKS() const { return 0; }
    // An override must repeat the name and the `const` exactly. Otherwise it declares a new
    // function, and the one here goes on answering 0. Marking it `override` turns such a slip into
    // a compile error.
    virtual unsigned getIDS_TREE_BOOKS() const { return 0; }
    virtual unsigned getIDS_TREE_BOOKTABLES() const { return 0; }
    virtual unsigned getIDS_TREE_CATCHWORDS() const { return 0; }
    virtual unsigned getIDS_TREE_DESK() const { return 0; }
    virtual unsigned getIDS_TREE_HISTORY() const { return 0; }
    virtual unsigned getIDS_TREE_LINKS() const { return 0; }
    virtual unsigned getIDS_TREE_PENMARKINGS() const { return 0; }
    virtual unsigned getIDS_TREE_REMARKS() const { return 0; }
    virtual unsigned getIDS_TREE_ROOT() const { return 0; }
    virtual unsigned getIDS_TREE_SEARCH_RESULTS() const { return 0; }
    virtual unsigned getIDS_TREE_USERBOOKS() const { return 0; }
    virtual unsigned getIDS_TREE_WASTE_BASKET() const { return 0; }

    // Titles of a search result.
    virtual unsigned getIDS_FOUND() const { return 0; }
    // The titles come in pairs, one plain and one ending in `_RUSSIAN`. Neither falls back on the
    // other: if an implementation answers 120 for the plain title only, the Russian one still
    // answers 0.
    virtual unsigned getIDS_FOUND_IMPLICIT_FULLTEXT() const { return 0; }
    virtual unsigned getIDS_FOUND_IMPLICIT_FULLTEXT_RUSSIAN() const { return 0; }
    virtual unsigned getIDS_FOUND_IMPLICIT_HEADERS() const { return 0; }
    virtual unsigned getIDS_FOUND_IMPLICIT_HEADERS_RUSSIAN() const { return 0; }
    virtual unsigned getIDS_FOUND_IMPLICIT_PHONETIC() const { return 0; }
    virtual unsigned getIDS_FOUND_IMPLICIT_PHONETIC_RUSSIAN() const { return 0; }
    virtual unsigned getIDS_FOUND_INCREMENTALLY() const { return 0; }
    virtual unsigned getIDS_FOUND_INCREMENTALLY_RUSSIAN() const { return 0; }
    // The partner of `getIDS_FOUND`, which stands first in this group.
    virtual unsigned getIDS_FOUND_RUSSIAN() const { return 0; }

    // Installing an update.
    virtual unsigned getIDS_UPDATE_ALREADY_INSTALLED() const { return 0; }
    virtual unsigned getIDS_UPDATE_ERROR() const { return 0; }
    virtual unsigned getIDS_UPDATE_FAILED() const { return 0; }
    // An id of its own beside `getIDS_UPDATE_FAILED`; overriding one leaves the other at 0.
    virtual unsigned getIDS_UPDATE_FAILED1() const { return 0; }
    virtual unsigned getIDS_UPDATE_FILE_BROKEN() const { return 0; }
    virtual unsigned getIDS_UPDATE_OLD() const { return 0; }
    virtual unsigned getIDS_UPDATE_SUCCESS() const { return 0; }
    virtual unsigned getIDS_PACKED_UPDATE_FILE_NOT_COMPLETE() const { return 0; }
    virtual unsigned getIDS_PACKED_UPDATE_FILE_NOT_CORRECT() const { return 0; }
    virtual unsigned getIDS_PACKED_UPDATE_FILE_NOT_FOUND() const { return 0; }
    virtual unsigned getIDS_UPDATE_NOT_ENOUGH_SPACE_FREE() const { return 0; }

    // Reaching the book database and the network folder.
    virtual unsigned getIDS_ERRNOTCONNECT() const { return 0; }
    virtual unsigned getIDS_NETWORK_ACCESS_ERROR() const { return 0; }
    virtual unsigned getIDS_NEW_VERSION_IN_NETWORK() const { return 0; }
    // From here on some names start with `getID_` instead of `getIDS_`, which an override has to
    // follow.
    virtual unsigned getID_LDBERR_NOCONNECT() const { return 0; }
    virtual unsigned getID_LDBERR_NOCONNECT2() const { return 0; }
    virtual unsigned getID_LDBERR_NO_HOME() const { return 0; }
    virtual unsigned getID_LDBERR_NOT_CONNECTED() const { return 0; }
    virtual unsigned getID_LDBERR_NOT_LDB_URL() const { return 0; }
    virtual unsigned getID_LDBMSG_CONNECTED() const { return 0; }
    virtual unsigned getID_LDBMSG_NOT_CONNECTED() const { return 0; }
    // Distinct from `getID_LDBERR_NOT_CONNECTED` and `getID_LDBMSG_NOT_CONNECTED`: three functions
    // with similar names, each of which needs its own override.
    virtual unsigned getIDS_NOT_CONNECTED() const { return 0; }

    // Other messages, captions and stand-in titles.
    virtual unsigned searchListWithTypeStringId() const { return 0; }
    virtual unsigned getIDS_ANCHOR_WITH_TYPE() const { return 0; }
    virtual unsigned getIDS_BOOK_BROKEN() const { return 0; }
    virtual unsigned getIDS_COULDNT_SAVE_FILE() const { return 0; }
    virtual unsigned getIDS_DEFAULT_ENTRY_TITLE() const { return 0; }
    virtual unsigned getIDS_DICTIONARY() const { return 0; }
    virtual unsigned getIDS_DOC_WITH_TYPE() const { return 0; }
    virtual unsigned getIDS_QVX_CD_NAME() const { return 0; }
    virtual unsigned getIDS_EMERGENCY_DATA() const { return 0; }
    virtual unsigned getIDS_ENZYKLOPAEDIA() const { return 0; }
    virtual unsigned getIDS_ERR_DELETED_ANCHOR() const { return 0; }
    // The spelling `OCCURED` is part of the interface. Changing it here means changing every
    // override and caller along with it.
    virtual unsigned getIDS_FATAL_ERROR_OCCURED_PRG_WILL_EXIT() const { return 0; }
    virtual unsigned getIDS_FULLTEXT_FILTER() const { return 0; }
    virtual unsigned getIDS_HIERARCHIE_FILTER() const { return 0; }
    virtual unsigned getIDS_HISTORYLIST_WITH_TYPE() const { return 0; }
    virtual unsigned getIDS_INSERT_CDROM() const { return 0; }
    virtual unsigned getIDS_I_COULDNT_LAUNCH_FOR_SOME_REASON() const { return 0; }
    // Not the source of the default caption in `MessageFactory`, which asks
    // `UtilsFactory::defaultMsgCaptionId()`. An edition that wants the same caption in both places
    // has to answer both.
    virtual unsigned getIDS_MSG_CAPTION() const { return 0; }
    virtual unsigned getIDS_NO_PICTURE() const { return 0; }
    virtual unsigned getIDS_NO_TEXT_SEARCHABLE() const { return 0; }
    virtual unsigned getIDS_Nofindstr() const { return 0; }
    virtual unsigned getIDS_OLD_RUSSIAN_NOT_SUPPORTED() const { return 0; }
    virtual unsigned getIDS_PROTERRWRNGPROT() const { return 0; }
    virtual unsigned getIDS_RULES_BOOK_NOT_INSTALLED() const { return 0; }
    virtual unsigned getIDS_SEARCH_RESULTS_CNT() const { return 0; }
    virtual unsigned getIDS_SEMILEMMATIZER_DELIMITER() const { return 0; }
    virtual unsigned getIDS_TITLE_ERROR() const { return 0; }
    virtual unsigned getIDS_TITLE_INFO() const { return 0; }
    virtual unsigned getIDS_WAIT_UNINSTALL_DLG_TITLE() const { return 0; }
    virtual unsigned getIDS_WEB_PAGE_ERROR() const { return 0; }
    virtual unsigned getIDS_WITHOUT_TITLE() const { return 0; }
    virtual unsigned getIDS_ERR_CAPTION() const { return 0; }

protected:
    // Protected and not virtual: an implementation cannot be deleted through a pointer to this
    // class, only as its own type by whoever owns it.
    ~MessageIdHooks() = default;
};
