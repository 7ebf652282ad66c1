#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/strings/textref.h"

// The file that names the installed books (docs/formats/book-list.md).

inline constexpr char szCollectionFileName[] = "all_ld.ml";
/// The list of a network administrator, which the clients read too.
inline constexpr char szNetCollectionFileName[] = "net_ld.ml";

struct BookListLine {
    std::uint16_t id = 0;
    std::string name;

    bool operator==(const BookListLine&) const = default;
};

/// Reads the pair at the front of `text` and moves `text` behind it.
std::optional<BookListLine> takeBookListLine(std::string_view& text);

/// The pairs up to the first that does not parse. Empty when the file cannot be read.
std::optional<std::vector<BookListLine>> readBookListFile(const std::string& path);

/// Adds a line to a list, which is created when missing. After a failure the list is unchanged.
bool appendBookListLine(const std::string& path, std::string_view line);

/// The text of a list that takes the place of one in the older layout; empty when there is none.
/// Converting a network line also records whether the station stays a client.
std::string convertOlderBookList(const std::string& path);

/// Whether the station's list names a network data folder.
bool isConnectToNetwork();

/// Names the list of that network data folder in the station's list, unless one is named already.
/// `listPath` receives where the folder's list should be. False when it is not there, and for a
/// path that a list cannot hold.
bool connectToNetwork(TextRef networkFolder, std::string* listPath = nullptr);
