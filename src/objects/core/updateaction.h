#pragma once

#include <cstdint>

/// What has changed about an object, as bits that may be combined.
enum class UpdateAction : std::uint32_t {
    NOTHING_CHANGED = 0,
    MEMBERS_CHANGED = 0x1,
    ANCHORS_CHANGED = 0x4,
    ATTRIBUTES_CHANGED = 0x8,
    OBJECT_GONE = 0x10,
    TARGET_CHANGED = 0x20,
    /// The record, the members and the anchors.
    ALL_CHANGED = 0x80000000,
};

constexpr UpdateAction operator|(UpdateAction left, UpdateAction right) {
    return UpdateAction{static_cast<std::uint32_t>(left) | static_cast<std::uint32_t>(right)};
}

constexpr bool hasAnyOf(UpdateAction flags, UpdateAction wanted) {
    return (static_cast<std::uint32_t>(flags) & static_cast<std::uint32_t>(wanted)) != 0;
}
