#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "base/strings/rstringarray.h"

/// How the values of one attribute are cut into the keys under which user objects are indexed. This
/// base files a value whole, folded to lower-case ASCII.
class Field {
public:
    virtual ~Field() = default;

    /// Adds the value's keys, and answers how many the set then holds.
    int IndexPrepValue(std::string_view value, RStringArray& keys) const;

    /// The keys to look a value up by, which are the same.
    int IndexPrepValueSearch(std::string_view value, RStringArray& keys) const;

protected:
    virtual void addKeys(RString value, RStringArray& keys) const;
};

/// Every word as it stands.
class FTitle : public Field {
    void addKeys(RString value, RStringArray& keys) const override;
};

/// Every word, folded.
class FKeyword : public Field {
    void addKeys(RString value, RStringArray& keys) const override;
};

/// The folded words behind a leading code word, or that word if it stands alone. Words after a
/// language such as "ge:" carry it in capitals.
class FHint : public Field {
    void addKeys(RString value, RStringArray& keys) const override;
};

/// The first word, folded, behind a prefix.
class FirstWordField : public Field {
public:
    explicit FirstWordField(std::string_view prefix = "", std::string_view delimiters = " ")
        : prefix_(prefix), delimiters_(delimiters) {}

private:
    void addKeys(RString value, RStringArray& keys) const override;

    std::string prefix_;
    std::string delimiters_;
};

struct FName : FirstWordField {};
struct FAuthor : FirstWordField {};
struct FGroup : FirstWordField {
    FGroup() : FirstWordField("S") {}
};
struct FUName : FirstWordField {
    FUName() : FirstWordField("U") {}
};
struct FHost : FirstWordField {
    FHost() : FirstWordField("H", " @") {}
};

/// The value as it stands.
class VerbatimField : public Field {
    void addKeys(RString value, RStringArray& keys) const override;
};

struct FTimeCreated : VerbatimField {};
struct FTimeModified : VerbatimField {};

using FieldPtr = std::unique_ptr<const Field>;

/// Fields by attribute name, which is compared byte for byte.
class FieldArray {
public:
    /// False when the name has a field already.
    bool insert(std::string_view name, FieldPtr field);

    /// As `Field::IndexPrepValue`. 0, leaving the keys alone, for an unknown name or an empty
    /// value.
    int IndexPrepValue(std::string_view name, std::string_view value, RStringArray& keys) const;

    /// Replaces the keys by those of each value in turn, so they may repeat. Answers their number.
    int IndexPrepValue(std::string_view name, const RStringArray& values, RStringArray& keys) const;

private:
    std::map<std::string, FieldPtr, std::less<>> fields_;
};
