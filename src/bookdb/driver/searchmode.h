#pragma once

/// How a query is to be run. The options that its text carries have no say in these.
struct SearchMode {
    /// Above 0: list that many headwords from the query's text on, in place of a search.
    int incrementalLines = 0;
    bool fullText = false;
    /// When nothing is found, the search is repeated in the alternate indexes.
    bool phonetic = false;
    /// A phonetic search goes to the alternate indexes at once.
    bool alternateIndexes = false;
    /// Words are also looked up without their endings, and as the beginnings of longer ones.
    bool truncated = false;
    /// For a list of headwords; 0 takes the level of the options.
    int smartLevel = 0;
};
