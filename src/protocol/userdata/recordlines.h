#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "base/records/object.h"

/// An attribute record on its way into a record file, where an empty line ends it. So it has no
/// line that would be read back as empty.
class RecordLines {
public:
    explicit RecordLines(std::string_view text = {}) { append(text); }

    /// One line or several.
    void append(std::string_view text);

    /// Removes all lines of the attributes, which are given with their equals signs.
    void removeAttributes(std::initializer_list<std::string_view> keys);

    /// The first line of the attribute with that bare name; empty when there is none.
    std::string lineOf(std::string_view name) const;

    /// Puts `newLine`, which may be empty, in the place of each line that equals `oldLine`, or at
    /// the end when none does.
    void replaceLine(std::string_view oldLine, std::string_view newLine);

    /// The bytes to store under that id, with its "ObjectID=" line and the closing empty line.
    Object stored(std::uint32_t id) const;

private:
    std::vector<std::string> lines_;
};

/// Where a stored document's data is, as its "Path=" line says.
struct DataRange {
    static constexpr std::uint32_t kNone = 0xFFFFFFFF;

    /// Without data, for a record that has no such line.
    static DataRange of(const Object& record);

    bool hasData() const { return static_cast<std::int32_t>(length) > 0; }
    /// Always of the same width, so that it can be overwritten.
    std::string line() const;

    std::uint32_t position = kNone;
    std::uint32_t length = kNone;
};
