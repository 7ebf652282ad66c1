#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "bookdb/userbook/writehandle.h"

/// The keys under which the user's objects are found (docs/formats/user-objects.md).
namespace objectkeys {

inline constexpr std::string_view kRelocation = "%O";
inline constexpr std::string_view kDataOwner = "%RO";
inline constexpr std::string_view kChildren = "%RC";
inline constexpr std::string_view kParents = "%RP";
inline constexpr std::string_view kAnchorSource = "%AS";
inline constexpr std::string_view kAnchorDestination = "%AD";

// Types in key data.
inline constexpr std::uint32_t kPlain = 0;
inline constexpr std::uint32_t kRelocated = 16;
inline constexpr std::uint32_t kHeadword = 48;
inline constexpr std::uint32_t kErased = 128;

/// For an object of the database that holds the key, and for one of any database.
std::string local(std::string_view prefix, std::uint32_t number);
std::string global(std::string_view prefix, std::string_view id);

}  // namespace objectkeys

/// False when an id is empty; true when one names no database.
bool differentDatabases(std::string_view firstId, std::string_view secondId);

/// Starts a write in the database of both ids, or in the personal one if they have none in common.
/// Null when that cannot be written.
std::unique_ptr<WriteHandle> InitializeWriting(std::string_view firstId, std::string_view secondId,
                                               int type);

/// Keys that belong together: unless they are kept, they are removed again.
class NewKeys {
public:
    NewKeys() = default;
    NewKeys(const NewKeys&) = delete;
    NewKeys& operator=(const NewKeys&) = delete;
    ~NewKeys();

    /// Into the key index of the target's book.
    [[nodiscard]] bool write(std::string key, const S_key_data& target);
    void keep() { written_.clear(); }

private:
    std::vector<std::pair<std::string, S_key_data>> written_;
};
