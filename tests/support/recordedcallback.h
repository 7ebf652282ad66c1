#pragma once

#include <functional>
#include <string>
#include <vector>

#include "facade/localdatabasecallback.h"

namespace support {

/// Stands in for the main window while it lives: records what the engine asks it to do, and
/// answers with what the test has put into its members.
class RecordedCallback : public LocalDatabaseCallback {
public:
    struct ShownEntry {
        ObjectPtr entry;
        ObjectPtr anchor;
        std::string searchText;
        std::vector<int> wordPositions;
    };

    // What happened

    /// The names of the operations that do something, in the order of their calls.
    std::vector<std::string> calls;
    std::vector<ShownEntry> shownEntries;
    std::vector<ObjectPtr> shownResults;
    std::vector<ObjectPtr> updatedCollections;
    std::vector<std::string> playedFiles;

    // The answers

    ObjectPtr currentEntry;
    ObjectPtr selectedResult;
    int listLines = 10;
    int mapNumber = 0;
    DisplayHandle display = 0;
    /// What `createFulltextSearchDisplay` makes the display.
    DisplayHandle nextDisplay = 0;
    bool russianKeyboard = false;
    bool incremental = true;
    bool windowSearchable = true;
    bool windowHasHits = true;
    bool installationWanted = false;
    std::optional<std::string> convertedPicture;
    /// Which objects `showResults` takes as a hit list; all, while this is empty.
    std::function<bool(const ObjectPtr&)> isHitList;

    /// Lets go of every object, so that the engine can stop.
    void releaseObjects() {
        shownEntries.clear();
        shownResults.clear();
        updatedCollections.clear();
        currentEntry = selectedResult = ObjectPtr();
    }

    bool showResult(const ObjectPtr& entry, const ObjectPtr& anchor, std::string_view searchText,
                    const std::vector<int>& wordPositions) override {
        shownEntries.push_back({entry, anchor, std::string(searchText), wordPositions});
        return record(__func__);
    }
    bool showResults(const ObjectPtr& results) override {
        if (isHitList && !isHitList(results)) return false;
        shownResults.push_back(results);
        return record(__func__);
    }
    void updateCollectionTrees(const ObjectPtr& object, UpdateAction, bool) override {
        updatedCollections.push_back(object);
        record(__func__);
    }
    bool playLinkedFile(std::string_view fileName) override {
        playedFiles.emplace_back(fileName);
        return record(__func__);
    }
    void updateBookDeskButtons() override { record(__func__); }
    void closeAllOpenViews() override { record(__func__); }

    ObjectPtr getCurrentTextobject() override { return currentEntry; }
    ObjectPtr& getCurrentObj() override { return currentEntry; }
    ObjectPtr getSelectedSearchRangeResult() override { return selectedResult; }
    bool isIncrementalSearch() override { return incremental; }
    int countLinesInCurrentIncrementalSearch() override { return listLines; }
    bool isRussiaKeyboardActive() override { return russianKeyboard; }
    bool& doInstallation() override { return installationWanted; }

    bool isCurrentWindowSearchable() override { return windowSearchable; }
    bool searchInCurrentWindow() override { return record(__func__) && windowHasHits; }
    bool searchSuccessfull() override { return record(__func__); }
    bool searchNotSuccessfull(bool*, bool*, QueryObject*, bool*) override {
        return !record(__func__);
    }

    DisplayHandle getFulltextSearchDisplay() override { return display; }
    DisplayHandle createFulltextSearchDisplay(const ObjectPtr&) override {
        record(__func__);
        return display = nextDisplay;
    }
    int destroyFulltextSearchDisplay() override {
        record(__func__);
        return display = 0;
    }
    void updateFulltextSearch(void*) override { record(__func__); }
    void abortFulltextSearch(void*, bool) override { record(__func__); }

    int getMapNumber(std::string_view) override { return mapNumber; }
    std::optional<std::string> convertJPGToBMP(std::string_view) override {
        return convertedPicture;
    }

private:
    bool record(const char* operation) {
        calls.emplace_back(operation);
        return true;
    }
};

}  // namespace support
