/*
 * Matches an entry's type flags against case-sensitive letters; one match is enough, and an entry
 * without flags passes only with `all`.
 */
#include "facade/sorting/themesortinfo.h"

bool EntryThemeInfo::isArticleTypeVisible(bool all, std::string_view letters) const {
    const auto wants = [&](char letter) { return letters.find(letter) != letters.npos; };
    return all || (isPerson && wants('P')) || (isSubjectArticle && wants('S')) ||
           (isMediaEntry && wants('M')) || (hasMedia && wants('m'));
}
