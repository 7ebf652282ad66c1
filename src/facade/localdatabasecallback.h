#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "objects/core/objectptr.h"
#include "objects/core/updateaction.h"

class QueryObject;

/// The engine's only way to the user interface; the main window implements it. The engine also
/// runs without one, so every caller tests `instance()` first.
class LocalDatabaseCallback {
public:
    /// Names an open display of full-text hits; 0 is none.
    using DisplayHandle = unsigned;

    /// The registered instance, or null.
    static LocalDatabaseCallback* instance() { return pCallbackObject_; }

    /// Registers the new instance, unless one is registered already.
    LocalDatabaseCallback();
    LocalDatabaseCallback(const LocalDatabaseCallback&) = delete;
    LocalDatabaseCallback& operator=(const LocalDatabaseCallback&) = delete;
    virtual ~LocalDatabaseCallback();

    // ---- Showing

    /// Opens an entry, marks the search text and, given an anchor, shows its place. True when the
    /// entry was shown.
    virtual bool showResult(const ObjectPtr& entry, const ObjectPtr& anchor,
                            std::string_view searchText, const std::vector<int>& wordPositions) = 0;

    /// True when the object was taken as a hit list.
    virtual bool showResults(const ObjectPtr& results) = 0;

    /// Refreshes every tree that shows the object.
    virtual void updateCollectionTrees(const ObjectPtr& object, UpdateAction action, bool flag) = 0;
    virtual void updateBookDeskButtons() = 0;

    /// Called before the set of books changes.
    virtual void closeAllOpenViews() = 0;
    virtual bool playLinkedFile(std::string_view fileName) = 0;

    // ---- What is on display

    /// The entry of the current article window, or the empty handle.
    virtual ObjectPtr getCurrentTextobject() = 0;
    virtual ObjectPtr& getCurrentObj() = 0;

    /// The earlier result to search in, or the empty handle.
    virtual ObjectPtr getSelectedSearchRangeResult() = 0;

    virtual bool isIncrementalSearch() = 0;
    /// How many lines the alphabetical list has to fill.
    virtual int countLinesInCurrentIncrementalSearch() = 0;

    /// Typed text is Windows-1251 then.
    virtual bool isRussiaKeyboardActive() = 0;

    /// The flag that asks for an installation.
    virtual bool& doInstallation() = 0;

    // ---- Searching

    virtual bool isCurrentWindowSearchable() = 0;
    /// Marks the hits of the last query in the article window. True when there are any.
    virtual bool searchInCurrentWindow() = 0;

    virtual bool searchSuccessfull() = 0;
    virtual bool searchNotSuccessfull(bool* first, bool* second, QueryObject* query,
                                      bool* third) = 0;

    // ---- A display that follows a running full-text search

    virtual DisplayHandle getFulltextSearchDisplay() = 0;
    virtual DisplayHandle createFulltextSearchDisplay(const ObjectPtr& query) = 0;
    virtual int destroyFulltextSearchDisplay() = 0;

    /// `window` is what was registered with the query; the engine never looks into it.
    virtual void updateFulltextSearch(void* window) = 0;
    virtual void abortFulltextSearch(void* window, bool flag) = 0;

    // ---- Services

    /// The number of the atlas map of that name, or 0.
    virtual int getMapNumber(std::string_view name) = 0;

    /// Empty when the picture cannot be converted.
    virtual std::optional<std::string> convertJPGToBMP(std::string_view jpeg) = 0;

private:
    static inline LocalDatabaseCallback* pCallbackObject_ = nullptr;
};

/// Opens an entry with nothing marked. False without a user interface.
bool showGlobalResult(const ObjectPtr& object);
