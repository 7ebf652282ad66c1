#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "objects/core/objectlist.h"

/// The way back and forward in one article window (docs/formats/tab-history.md).
class LocalHistory {
public:
    /// `capacity` is the number of steps back that `add` keeps.
    explicit LocalHistory(int capacity) : capacity_(capacity) {}

    /// The empty handle while the history is empty.
    ObjectPtr getCurrent() const { return current_; }

    /// Makes the entry the current one and forgets the way forward. False, changing nothing, for
    /// the current entry and for a handle without an object.
    bool add(const ObjectPtr& entry);

    bool canUndo() const { return !undoList_.empty(); }
    bool canRedo() const { return !redoList_.empty(); }

    /// Each takes one step and answers the new current entry; the empty handle when it cannot.
    ObjectPtr undo();
    ObjectPtr redo();

    void clear();

    /// Writes the file of that name in the user's folder "data". An anchor is saved as its target;
    /// what is no document is left out, and if that is the current entry a neighbour takes its
    /// place.
    bool save(std::string_view fileName) const;

    /// Replaces the history, dropping entries that are gone. False, and empty, without the file or
    /// without its current entry.
    bool load(std::string_view fileName);

    /// An entry's line of the file, empty for what is no document; and the entry of a line.
    static std::string saveObject(const ObjectPtr& entry);
    static ObjectPtr loadObject(std::string_view line);

    /// Whether the entry, or an anchor's target, is in the book with that short name.
    static bool isFromBook(const ObjectPtr& entry, std::string_view book);

    /// Both forget entries for good, stepping back from the current one if need be, and answer
    /// whether there were any.
    bool removeReferencesToObjects(std::string_view book);
    bool removeReferenceToObject(const ObjectPtr& entry);

private:
    bool removeIf(const std::function<bool(const ObjectPtr&)>& matches);
    void dropRepeats();

    ObjectList undoList_;  ///< The oldest first.
    ObjectList redoList_;  ///< The nearest first.
    ObjectPtr current_;
    int capacity_;
};
