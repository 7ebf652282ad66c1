// The database's access to the themes of the current book.

#include "bookdb/highleveldatabase.h"
#include "search/fields/themestats.h"

SearchFieldList::Range HighLevelDataBase::getWissenSearchFields() {
    return Lexicon().searchFields->getWissenSearchFields();
}

std::string HighLevelDataBase::getThemeTitle(int theme) const {
    return Lexicon().searchFields->getThemeTitle(theme);
}

void HighLevelDataBase::insertThemeStatisticItem(int theme) {
    Lexicon().themeStats->insert(theme);
}

// Goes to the themeStats of the book that is current at this moment, so a change of book after
// insertThemeStatisticItem would save another book's object.
void HighLevelDataBase::saveThemeStatistics() {
    Lexicon().themeStats->save();
}
