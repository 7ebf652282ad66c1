#pragma once

class C_LexDescription;
class C_result_list;

/// Adds, once each, the entries of the loaded books that carry one of the user's bookmarks or
/// remarks, as far as these are asked for. True when the list has hits afterwards.
bool searchForAllBookmarksOrAnnotations(C_LexDescription& registry, bool bookmarks,
                                        bool annotations, C_result_list& hits);
