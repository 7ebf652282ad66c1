/*
 * Checks that codes for dashes, doubled `@` signs and markup in book text come out as plain
 * characters.
 */
#include "viewer/util/plainbooktext.h"

#include <gtest/gtest.h>

#include "support/booktext.h"

namespace {

using support::bookText;

TEST(PlainBookText, ShowsWhatTheBooksMeanByTheirOwnCodes) {
    EXPECT_EQ(plainBookText(bookText(u"a\u25FEb \u25FDc\u25FF@@d  ř\\S{x;y}")), "a–b —c @d řx");
    EXPECT_EQ(shownBookText(bookText(u"Δ\u0207\u25FE"), 0), "ΔW");
}

}  // namespace
