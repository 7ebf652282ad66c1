#pragma once

#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "facade/headwords/incsearchresults.h"

/// A line of the headword list as the tests compare it: key, book and entry point.
using Line = std::tuple<std::string, int, std::uint32_t>;
using Lines = std::vector<Line>;

/// The lines that the list's window shows, from the top.
inline Lines windowOf(const IncSearchResults& list) {
    Lines lines;
    S_key_data hit;
    std::string key;
    while (list.getKeyData(hit, lines.size() + 1, &key) == 0)
        lines.emplace_back(key, hit.info, hit.value);
    return lines;
}
