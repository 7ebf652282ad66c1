#pragma once

#include <string>
#include <string_view>

/// What an entry says about itself, in its "@C" lines and its "\w" tag. The last line of a kind
/// counts.
struct EntryHeader {
    std::string type;
    std::string file;
    std::string id;
    std::string size;
    std::string commentaryLine;  ///< Whole, with its "@C".
    std::string copyright;
    std::string color;
    std::string wave;  ///< The whole tag.

    /// Takes in a line that begins with "@C".
    void readLine(std::string_view line);

    /// `file`, or else the text of the commentary line.
    std::string fileName() const;

    /// `commentaryLine`, or else `file`.
    const std::string& commentary() const { return commentaryLine.empty() ? file : commentaryLine; }
};
