/*
 * Walks a keyed_file from its first record to its last and collects copies of each key and its
 * data, so that tests can compare a whole file with an expected list.
 */
#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "storage/index/keyedfile.h"

// GoogleTest finds this through the argument's type and uses it to print records that differ.
inline void PrintTo(const S_key_data& data, std::ostream* out) {
    *out << '{' << data.flags << ' ' << data.info << ' ' << data.value << ' ' << data.extra << ' '
         << data.extra2 << '}';
}

using IndexRecords = std::vector<std::pair<std::string, S_key_data>>;

/// Everything that a forward walk delivers.
inline IndexRecords readRecords(keyed_file& file) {
    IndexRecords records;
    for (int result = file.reset(); result == 0; result = file.get(true, SEARCH_NEXT)) {
        records.emplace_back(file.actKey, *file.actKeyData);
    }
    return records;
}

/// The same for a file that must be sound.
inline IndexRecords readRecords(const std::string& path) {
    keyed_file file;
    EXPECT_EQ(file.openForRead(path), 0);
    IndexRecords records = readRecords(file);
    EXPECT_FALSE(file.damaged());
    return records;
}
