#pragma once

#include <memory>
#include <string>

class C_result_list;
class COptionsSearch;
class HighLevelDataBase;

/// The alphabetical list of the active books' headwords, showing `lines` of them from the query's
/// text on. `options` are those that the query carries.
std::unique_ptr<C_result_list> makeHeadwordList(HighLevelDataBase& database,
                                                const std::string& query,
                                                const COptionsSearch& options, int lines,
                                                int smartLevel);
