/*
 * Checks that name lookup in a VariableList finds the newest entry and that cursors walk the
 * entries by flag in both directions.
 */
#include "markup/variablelist.h"

#include <gtest/gtest.h>

namespace {

using Type = VariableListItr::ItrType;

std::string values(VariableListItr& cursor, Variable* (VariableListItr::*step)()) {
    std::string all;
    while (const Variable* variable = (cursor.*step)()) {
        all += variable->value();
    }
    return all;
}

TEST(VariableList, ALaterVariableHidesAnEarlierOneForGood) {
    VariableList list;
    list.addVariable("A", "1", false);
    list.addVariable("A", "2", false);
    list.addVariable("", "3", false);
    EXPECT_EQ(list.getVariable("A")->value(), "2");
    EXPECT_EQ(list.getVariable("a"), nullptr);

    // Removing the visible "A" does not bring "1" back: the second removal fails, although the
    // cursor below still finds "1" in the list.
    EXPECT_TRUE(list.removeVariable("A"));
    EXPECT_FALSE(list.removeVariable("A"));
    EXPECT_EQ(list.removeVariable(list.getVariable(""))->value(), "3");
    EXPECT_EQ(list.getVariable(""), nullptr);

    VariableListItr all(list, Type::All);
    EXPECT_EQ(values(all, &VariableListItr::next), "1");
}

TEST(VariableList, CursorsSelectByFlagAndStartOverAtTheEnd) {
    VariableList list;
    for (const char* value : {"1", "2", "3", "4"}) {
        // The character codes of "1" and "3" are odd (49 and 51), so these two are flagged.
        list.addVariable(value, value, *value % 2 == 1);
    }
    VariableListItr flagged(list, Type::Flagged);
    VariableListItr unflagged(list, Type::Unflagged);
    // No reset is needed between rounds, since a cursor that has answered null begins again.
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(values(flagged, &VariableListItr::next), "13");
        EXPECT_EQ(values(unflagged, &VariableListItr::prev), "42");
    }
}

}  // namespace
