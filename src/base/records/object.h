#pragma once

#include <string>
#include <string_view>

#include "base/records/objectid.h"
#include "base/strings/rstring.h"

class RStringArray;

/// An attribute record, the form in which objects travel between the layers: lines of a name, "="
/// and a value, with no quoting. Keys are passed *with* their equals sign, as in "Title=".
class Object : public RString {
public:
    using RString::RString;
    Object() = default;
    Object(const RString& text) : RString(text) {}

    /// The value of the first line that begins with the key. False leaves `value` as it was.
    bool field(std::string_view key, std::string& value) const;

    /// The same, empty when there is no such line.
    RString field(std::string_view key) const;

    /// Inserts the values of all such lines, and returns the size of the array.
    int fields(std::string_view key, RStringArray& values) const;

    /// The id behind the first "ObjectID=", even in the middle of a line. False and 0 without one.
    bool ID(ObjectID& id) const;

    /// The two ids behind the first "GOid=". False unless both are there.
    bool GOid(ObjectID& first, ObjectID& second) const;
};

/// An attribute record that is read line by line.
class DbObject : public RString {
public:
    using RString::RString;
    DbObject() = default;
    DbObject(const RString& text) : RString(text) {}

    /// Splits the next line from `position` (0 at first) at its first "=". False at the end, and
    /// for a line without "=", which is passed over all the same.
    bool GetField(int& position, std::string& name, std::string& value) const;
};
