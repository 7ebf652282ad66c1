#pragma once

#include <algorithm>
#include <initializer_list>
#include <string_view>
#include <vector>

#include "objects/core/objectptr.h"

/// A list of handles, passed by value: copies share the objects. Where there is nothing to list,
/// or listing fails, the object model answers with an empty list.
class ObjectList {
public:
    using iterator = std::vector<ObjectPtr>::iterator;
    using const_iterator = std::vector<ObjectPtr>::const_iterator;

    ObjectList() = default;
    ObjectList(std::initializer_list<ObjectPtr> objects) : objects_(objects) {}

    int count() const { return static_cast<int>(objects_.size()); }
    bool empty() const { return objects_.empty(); }

    /// The handle at an index counted from 0; the empty handle when out of range.
    const ObjectPtr& operator[](int index) const;

    iterator begin() { return objects_.begin(); }
    iterator end() { return objects_.end(); }
    const_iterator begin() const { return objects_.begin(); }
    const_iterator end() const { return objects_.end(); }

    void addHead(ObjectPtr object);
    void addTail(ObjectPtr object);
    /// Makes room for this many handles in all. It grows the room as adding does, so that a list
    /// filled in many small steps, each making room for its own, is not copied at every step.
    void reserve(int count) {
        const auto wanted = static_cast<std::size_t>(std::max(count, 0));
        if (wanted > objects_.capacity())
            objects_.reserve(std::max(wanted, 2 * objects_.capacity()));
    }

    /// An index out of range counts as the nearer end.
    void insertAt(ObjectPtr object, int index);

    /// Takes a handle out of the list; the empty handle when out of range.
    ObjectPtr removeAt(int index);

    /// Empties the list.
    void free();

    /// The first handle whose object has this id, given in lower case as `IDString` has it, or
    /// null. Builds the objects that it passes.
    const ObjectPtr* find(std::string_view id) const;
    const ObjectPtr* find(const ObjectPtr& object) const;

    /// The index of the first handle that is `==` to this one, or -1.
    int indexOf(const ObjectPtr& object) const;

    /// Orders by normalised title, as `ObjectNode` does. Not stable.
    void sort();

    /// Appends a plain object that is stored nowhere. `furtherLines` become part of its record.
    void appendTextItem(std::string_view title, int groupId, int indent,
                        const char* furtherLines = nullptr);

private:
    std::vector<ObjectPtr> objects_;
};

void appendList(ObjectList& destination, const ObjectList& source);
ObjectList duplicateList(const ObjectList& list);
