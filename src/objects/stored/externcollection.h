#pragma once

#include <string>

#include "objects/collections/collection.h"

/// A collection whose entries are kept in a text file of the user's, one on each line. An entry is
/// usually a reference: an `Anchor` whose target is the object meant. Index 0 is the head.
class ExternCollection : public Collection {
public:
    /// As a maximum count.
    static constexpr int kUnlimited = -1;

    /// As the position of an entry: none in particular.
    static constexpr int kNoPosition = -1;

    ExternCollection(const Object& record, std::string fileName, int maxCount);

    // The file

    virtual std::string fileName() const { return fileName_; }

    /// Reads the user's file, else the installation's, once. False when neither can be read.
    bool loadExternCollection();

    /// Writes the user's file, leaving out entries whose object is gone. False when that fails, and
    /// also when there is nothing to do: see `needsSaving`.
    virtual bool saveExternCollection();
    bool needsSaving() const { return changed_ && !dontSave_; }

    bool isLoaded() const { return loaded_; }
    void setLoaded(bool loaded) { loaded_ = loaded; }
    void setChanged(bool changed) { changed_ = changed; }

    /// For good.
    void setDontSave() { dontSave_ = true; }

    /// Drops the entries, so that the next load reads the file again.
    virtual void reset();

    // The entries

    int getCount() const { return entries_.count(); }
    bool isEmpty() const { return entries_.empty(); }
    int maxCount() const { return maxCount_; }

    /// Adds a reference to the object, at the head by default, and tells the user interface.
    virtual bool add(const ObjectPtr& object, int position);

    /// Inserts and returns a new reference, first dropping the last entry of a full list. `atEnd`
    /// counts only with `kNoPosition`. The collection does not count as changed.
    virtual ObjectPtr addReference(std::string_view id, bool atEnd, std::string_view title,
                                   int position);

    /// Whether the first, or the current, entry stands for the object. False without a position.
    bool isFirstObject(const ObjectPtr& object);
    bool isCurrentObject(const ObjectPtr& object);

    // Navigation. "Next" leads to the head, where the newest entry is.

    int getCurrentPos() const { return currentPosition_; }

    /// Moves to the nearest position that the list has.
    void setCurrentPos(int position);
    bool isFirst() const { return isEmpty() || currentPosition_ <= 0; }
    bool isLast() const { return isEmpty() || currentPosition_ >= getCount() - 1; }
    bool canNext() const { return !isFirst(); }
    bool canPrev() const { return !isLast(); }

    /// The entry, not its target, after the step. Without a position all three start at the head.
    ObjectPtr getCurrent();
    ObjectPtr getNext();
    ObjectPtr getPrev();

    // As a collection

    ObjectList myChildren() override { return entries_; }
    int getChildCnt() override { return getCount(); }
    bool hasChildren() override { return getChildCnt() != 0; }
    void update() override;

protected:
    /// Adds what a line of the file describes. False when it is not a line of this kind of file.
    virtual bool loadObject(std::string_view line) = 0;

    /// Appends the lines that come before the entries.
    virtual void saveIntro(std::string& file);

    /// Appends the line for an entry's target. False when such an object is not saved.
    virtual bool saveObject(std::string& file, const ObjectPtr& object) = 0;

    virtual bool referenceEqualToObject(const ObjectPtr& entry, const ObjectPtr& object) = 0;
    virtual bool allowNonAnchors() const { return false; }

    /// The number for the id of a new reference.
    virtual int incrementAndGetObjCnt() { return ++objectCounter_; }

    ObjectList& getListRef() { return entries_; }
    bool isDontSave() const { return dontSave_; }

    /// Where the file is saved.
    std::string userFilePath() const;

    /// Drops the entries that are newer than the current one, which becomes the head.
    void dropEntriesBeforeCurrent();

    /// Invalidates the members and tells the user interface.
    void announceChange();

private:
    bool entryStandsFor(int index, const ObjectPtr& object);

    std::string fileName_;
    int maxCount_;
    ObjectList entries_;
    int currentPosition_ = kNoPosition;
    int objectCounter_ = 0;
    bool loaded_ = false;
    bool dontSave_ = false;
    bool changed_ = false;
};
