/*
 * Checks the text helpers beneath the object layer, mostly through tables of inputs and expected
 * results. It covers connect strings taken apart, error codes turned into messages, attribute
 * values cut into index keys, and titles and addresses encoded, cleaned or restyled.
 */
#include <gmock/gmock.h>

#include "base/util/latin1.h"
#include "objects/access/baseprot.h"
#include "objects/core/hgconst.h"
#include "objects/core/objecttext.h"

namespace {

using Keys = std::vector<std::string>;

TEST(Protocol, SplitsItsConnectString) {
    const struct {
        const char *url, *type, *host, *path;
    } cases[] = {
        {"hglocal://", "hglocal", "", ""},
        {"hglocal://all_ld.ml", "hglocal", "all_ld.ml", ""},
        {"http://me@host:80/a/b#top", "http", "host", "/a/b"},
        {"xyz:a/b", "xyz", "b", ""},
        {"x:", "x", "", ""},
        {"abc;def", "", "kept", "abc"},
        {":x", "", "kept", "x"},
        {"hgref:xyz;1", "hgref", "kept", "xyz"},
        {"hgref://h/p", "hgref", "h", "/p"},
    };
    for (const auto& expected : cases) {
        // The starting words tell a value that was set from one left alone. In these rows type and
        // path are overwritten, but a connect string without a host part, such as "abc;def",
        // leaves the host as it was.
        RString type = "old", host = "kept", path = "old";
        splitURL(expected.url, type, host, path);
        EXPECT_EQ((Keys{type, host, path}), (Keys{expected.type, expected.host, expected.path}))
            << expected.url;
    }
}

TEST(Protocol, AnErrorCodeBringsItsMessage) {
    BaseProt protocol("hglocal://");
    protocol.setErrorCode(176);
    EXPECT_EQ(protocol.getErrorString(), "Die Datenbank konnte nicht geöffnet werden."_l1);
    // A code without a message empties the string instead of leaving the text of 176 behind.
    protocol.setErrorCode(999999);
    EXPECT_EQ(protocol.getErrorString(), "");
    EXPECT_EQ(protocol.getErrorCode(), 999999);
}

TEST(KeyFields, CutValuesIntoIndexKeys) {
    // The attribute's name, case included, picks the rule: "Title" keeps capitals and drops the
    // second "Haus", "title" gives no keys.
    const struct {
        const char *name, *value;
        Keys keys;
    } cases[] = {
        {"Title", "und Haus-Hof (Haus)", {"Haus", "Hof", "und"}},
        {"title", "Haus", {}},
        {"Keyword", "Haus, Straße"_l1, {"haus", "strasse"}},
        {"Author", "  Anna Berg", {"anna"}},
        {"Name", "  ", {}},
        {"Group", "Staff x", {"Sstaff"}},
        {"UName", "Anna", {"Uanna"}},
        {"Host", "@Host@net", {"Hhost"}},
        {"TimeCreated", "99/01/02 03:04", {"99/01/02 03:04"}},
        {"TimeModified", "", {}},
        {"Hint", "Code ", {"code"}},
        {"Hint", "code ab:", {"ab"}},
        {"Hint", "code  Haus Hof", {"haus", "hof"}},
        {"Hint", "code ge:Haus Hof", {"GEhaus", "GEhof"}},
    };
    for (const auto& [name, value, expected] : cases) {
        RStringArray keys;
        EXPECT_EQ(HgConst::IndexPrepValue(name, value, keys), std::ssize(expected));
        EXPECT_EQ(Keys(keys.begin(), keys.end()), expected) << name << '=' << value;
    }
}

TEST(KeyFields, AListOfValuesGivesTheKeysOfEachInTurn) {
    RStringArray values, keys;
    values.insert("B z");
    values.insert("a b");
    // The call replaces what the array held, and the keys keep the order of the values.
    keys.insert("stale");
    EXPECT_EQ(HgConst::IndexPrepValue("Keyword", values, keys), 4);
    EXPECT_EQ(Keys(keys.begin(), keys.end()), (Keys{"b", "z", "a", "b"}));
}

TEST(ObjectText, EncodesCleansAndRestyles) {
    // A percent sign stays only before two hex digits; "%zz" and the cut-off "%4" get theirs
    // encoded as %25.
    EXPECT_EQ(toUDI("a b+%2f%zz/\xE4%4"), "a%20b+%2f%25zz/%E4%254");
    EXPECT_EQ(cleanString("a-b, (c)! \xE4"), "a-b c \xE4");
    // A null replacement leaves its style name alone, and plain text outside \F{} is not touched.
    EXPECT_EQ(modifyTitleStyle("\\F{_UE}a\\F{UE_}\\F{_ADD}", "X", nullptr),
              "\\F{_X}a\\F{X_}\\F{_ADD}");
    EXPECT_EQ(modifyTitleStyle("a_ADD", "X", "Y"), "a_ADD");
    EXPECT_EQ(TimeNow(1'000'000'000), "01/09/09 01:46:40");
}

}  // namespace
