#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "objects/core/objectptr.h"

/// The content of one row of the context list.
class KelvoContextItem {
public:
    virtual ~KelvoContextItem() = default;

    /// Entry markup.
    virtual std::string getText() = 0;

    /// What else there is to say about the row.
    virtual std::string getSpecialInfo() = 0;
};

/// A row that previews an entry, or what an anchor leads to.
class KelvoObjectPtrItem : public KelvoContextItem {
public:
    explicit KelvoObjectPtrItem(ObjectPtr object) : object_(std::move(object)) {}

    /// Reads the entry when first asked.
    std::string getText() override;
    std::string getSpecialInfo() override { return {}; }
    const ObjectPtr& getObj() const { return object_; }

private:
    ObjectPtr object_;
    std::string text_;
};

/// The rows of the context list, and where its view last drew them.
class KelvoContext {
public:
    using ItemPtr = std::shared_ptr<KelvoContextItem>;

    struct Place {
        int start = 0;
        int extent = 0;  ///< With the gap below the row; 0 until the row has been drawn.
    };

    virtual ~KelvoContext() = default;

    virtual void add(std::unique_ptr<KelvoContextItem> item);
    virtual void clear();
    void reserve(std::size_t rows) { rows_.reserve(rows); }
    int count() const { return static_cast<int>(rows_.size()); }

    /// Null and empty for a row that there is not.
    ItemPtr get(int row) const;
    std::optional<Place> findItemPosition(int row) const;

    void updateItemPos(int row, Place place);
    void clearItemPos();

    /// The first row that covers that height.
    std::optional<int> findAt(int y) const;

private:
    struct KelvoContextData {
        ItemPtr item;
        Place place;
    };

    bool hasRow(int row) const { return row >= 0 && row < count(); }

    std::vector<KelvoContextData> rows_;
};
