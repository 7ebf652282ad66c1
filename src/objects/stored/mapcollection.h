#pragma once

#include <array>

#include "objects/stored/externcollection.h"

/// A folder, in which the user collects entries. The number in its id names its file.
class MapCollection : public ExternCollection {
public:
    static constexpr std::string_view rsMapCollection = "MapCollection";

    explicit MapCollection(const Object& record);

    /// The record of a folder. The title is Latin-1.
    static Object makeRecord(std::string_view id, std::string_view title);

    /// Adds a document, or the one that an anchor leads to, also a second time.
    bool add(const ObjectPtr& object, int position) override;

    /// These take one of the folder's entries and its index, and answer false unless the two agree.
    /// Removing also accepts `kNoPosition`.
    bool removeReferenceToObject(const ObjectPtr& entry, int index);
    bool moveReferenceToObjectUp(const ObjectPtr& entry, int index);
    bool moveReferenceToObjectDown(const ObjectPtr& entry, int index);

    /// Whether the object is one of the entries, or an entry refers to it.
    bool isObjectInMap(const ObjectPtr& object);

    /// How many entries have this as their first theme.
    int getThemeCnt(int theme) const;

    bool isOwnMap() const { return ownMap_; }
    void setIsOwnMap(bool own) { ownMap_ = own; }
    const std::string& getBookName() const { return bookName_; }
    void setBookName(std::string_view name) { bookName_ = name; }

    /// The title is Latin-1.
    void rename(std::string_view title);
    bool wasRenamed() const { return renamed_; }

    /// Deletes the user's file of the folder. The entries stay.
    bool deleteFile();

    void reset() override;

protected:
    bool loadObject(std::string_view line) override;
    void saveIntro(std::string& file) override;
    bool saveObject(std::string& file, const ObjectPtr& object) override;
    bool referenceEqualToObject(const ObjectPtr& entry, const ObjectPtr& object) override;
    int incrementAndGetObjCnt() override;

private:
    static constexpr int kThemes = 100;

    void countTheme(std::string_view id, int change);
    bool moveEntry(const ObjectPtr& entry, int from, int to);

    std::array<int, kThemes> themeCounts_ = {};
    bool ownMap_ = true;
    bool renamed_ = false;
    std::string bookName_;
};
