#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "objects/core/objectptr.h"

class C_result_list;

// Finding an object by another name of it. A book is named by its short name, and "" stands for
// the default book. What is not found is the empty handle or 0. Any of these may move the
// registry's cursor.

// ---- By id or record

ObjectPtr getObjFromID(std::uint32_t entryPoint, std::string_view book = {});
ObjectPtr getObjFromID(std::uint32_t entryPoint, int bookId);
ObjectPtr getObjFromIDString(std::string_view id);
ObjectPtr getObjFromInfo(std::string_view record);

/// A new object that has a title and nothing else.
ObjectPtr createDummyObject(std::string_view title);

/// Appends "name=value" and a line feed, unless the value is empty. A line break in the value
/// becomes a blank.
void addAttributeLine(std::string& record, std::string_view name, std::string_view value);

// ---- By SGML id (sgmllookups.cpp)

/// Asks the entry point mapper, then the book's full-text index, then that of its update.
ObjectPtr getObjFromSGMLId(std::string_view sgmlId, std::string_view book = {});
/// By the number that an older edition had for the entry.
ObjectPtr getObjFromNumericSGMLId(int number, std::string_view book = {});

/// These need the entry point mapper, and read the id or the number at the start of the text.
std::uint32_t getEntryPointFromSGMLId(std::string_view text);
std::uint32_t getEntrypointFromSGMLIdorNestId(std::string_view text);
bool getSGMLIdFromEntryPoint(std::uint32_t entryPoint, std::string& sgmlId);

/// For an updated entry of the default book, where its oldest text is; else the entry point.
std::uint32_t objectOriginalEntrypoint(std::uint32_t entryPoint, std::string_view book);
std::uint32_t objectOriginalEntrypoint(const ObjectPtr& object);

// ---- By index key (indexlookups.cpp)

/// As the position for `getObject`: the key's first record, and the book's root if it has none.
inline constexpr int kFirstOrBookRoot = -1;

/// The object of the record that stands `position` places behind the key's first one in the
/// book's full-text index. All keys on the way must begin with the key.
ObjectPtr getObject(std::string_view book, std::string_view key, int position, bool inUpdate);

/// The book's root if it has no introduction.
ObjectPtr getIntroductionObject(std::string_view book);

/// The entry point of the key's first record. A number is looked up as eight hexadecimal digits.
std::optional<std::uint32_t> findValueInDatabaseIndex(const std::string& path,
                                                      std::string_view key);
std::optional<std::uint32_t> findValueInDatabaseIndex(const std::string& path, int key);

/// Appends the entry point of the key's first record, and those of the others that the vector
/// lacks. Answers the vector's size; 0 when the file cannot be opened.
int findValuesInDatabaseIndex(const std::string& path, std::string_view key,
                              std::vector<int>& entryPoints);

// ---- Along the tree

ObjectPtr getFirstChildObjectPtr(const ObjectPtr& collection);

/// Whether the collection is the object or lies on its chain of first parents, as far as that stays
/// within one special collection.
bool isChildOfCollection(const ObjectPtr& object, const ObjectPtr& collection);

// ---- Hits and their lists

/// False, with both 0, for a handle without a hit.
bool objectSearchResultKeyData(const ObjectPtr& object, int& entryPoint, int& bookId);
/// The same as "0x0000001a@40", or empty.
std::string objectSearchResultKeyIDString(const ObjectPtr& object);

int getResultListCount(const C_result_list& list);
void deleteResultList(std::unique_ptr<C_result_list>& list);
/// The hits of the entries that are in both.
std::unique_ptr<C_result_list> andTwoResultLists(const C_result_list& first,
                                                 const C_result_list& second);
