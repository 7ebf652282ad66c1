/*
 * Exercises a parser that splits a reference into its fields, cleans the path and completes
 * relative references. The object carries state: after a successful load its fields are the base
 * for the next relative one, so the order of loads decides the result. Tests of pure splitting
 * therefore use a fresh object per text, while those on resolution and on failures load several
 * texts into the same one. Object ids inside the path are recognised as a last point.
 */
#include "base/uri/uri.h"

#include <gtest/gtest.h>

namespace {

/// The fields joined by '|', or "-" when the text is rejected.
std::string fieldsOf(const char* text) {
    // A new object has no base, so a relative text such as "x" is rejected here.
    URI uri;
    if (!uri.load(text)) return "-";
    std::string fields = uri.scheme_;
    for (const RString* field :
         {&uri.host_, &uri.port_, &uri.path_, &uri.params_, &uri.search_, &uri.fragment_}) {
        fields += '|' + *field;
    }
    return fields;
}

TEST(URI, TakesReferencesApart) {
    // Schemes become lower case, port 80 is dropped for http, and blanks vanish from the path but
    // stay in the fragment. The fragment is decoded, the search text is not. With an unknown
    // scheme the whole rest goes into the path, even a question mark.
    const std::pair<const char*, const char*> cases[] = {
        {"http://h:8080/a/b.html;p?q=%41#part%202", "http|h|8080|a/b.html|p|q=%41|part 2"},
        {"HTTP://h", "http|h|||||"},
        {"http:///h:80/a b#c d", "http|h||ab|||c d"},
        {"http://h/a%3Bb%2Fc;;d", "http|h||a|b/c;;d||"},
        {"http://h/%41%3Bb%2F//c?#", "http|h||A%3Bb%2F//c|||"},
        {"http://h/a;?q", "http|h||a|q||"},
        {"http://h/%7Euser/\xE4", "http|h||~user/\xE4|||"},
        {"http://999.1.1.1/", "http|999.1.1.1|||||"},
        {"http://1.a%2Db.2./", "http|1.a-b.2|||||"},
        {"http://../", "http|..|||||"},
        {"Ab C:x y?z%41", "abc|||xy?z%41|||"},
        {"C:\\x", "c|||\\x|||"},
        {"file:././a/././b/.", "file|||a/b/|||"},
        {"file:../a/b/../../../c/d/..", "file|||c/|||"},
        {"file:a.b/../c", "file|||a.b/../c|||"},
        {"file:/a/../b//../c\\/..", "file|||b//../c\\/..|||"},
    };
    // For file paths, ".." removes the segment before it and is dropped at the top. Segments that
    // are empty or contain a dot or backslash are not removed: "a.b/../c" stays whole.
    for (const auto& [text, fields] : cases) {
        EXPECT_EQ(fieldsOf(text), fields) << text;
    }
}

TEST(URI, CleansAVeryLongPath) {
    std::string staying;
    std::string going;
    // The path reaches 180,000 bytes with 20,000 pairs to remove, so cleaning must cope with both
    // length and number.
    for (int i = 0; i < 20'000; ++i) {
        staying += "a.b/";
        going += "c/../";
    }
    URI uri;
    ASSERT_TRUE(uri.load("file:" + staying + going));
    // A plain truth check keeps a failure from printing two texts of 80,000 bytes.
    EXPECT_TRUE(uri.path_ == staying);
}

TEST(URI, RejectsMalformedReferences) {
    for (const char* text : {"",
                             "x",
                             ":x",
                             "a+b:x",
                             "1a:x",
                             "file:<",
                             "http:h/x",
                             "http://",
                             "http://h//x",
                             "http://h?x",
                             "http://h:/",
                             "http://h:80a/",
                             "http://a.1/",
                             "http://a..b/",
                             "http://..../",
                             "http://a\\b.c/",
                             "http://h/%7E",
                             "http://h/%7e/x",
                             "http://h/%4",
                             "http://h/%G1",
                             "http://h/a;",
                             "http://h/a?%",
                             "http://h/a#b#c"}) {
        EXPECT_EQ(fieldsOf(text), "-") << text;
    }
}

TEST(URI, ResolvesEachReferenceAgainstTheOneBefore) {
    // The steps form a chain and cannot be reordered. From "a/b/d/e:f" three steps up reach the
    // root, which leaves "x". A lone search text keeps the path, and a lone fragment drops the
    // search text. A full address with the same host and port still counts as local.
    const struct {
        const char *text, *resolved;
        bool absolute, local;
    } steps[] = {
        {"http://h:8080/a/b/c.html", "http://h:8080/a/b/c.html", true, false},
        {"d/e:f", "http://h:8080/a/b/d/e:f", false, true},
        {"../../../x", "http://h:8080/x", false, true},
        {"?q=1", "http://h:8080/x?q=1", false, true},
        {"#f", "http://h:8080/x#f", false, true},
        {"%3bid=7", "http://h:8080/x", false, true},
        {"/y/", "http://h:8080/y/", true, true},
        {"http://h:8080", "http://h:8080/", true, true},
        {"//g/z", "http://g/z", true, false},
        {"mailto:a@b", "mailto:a@b", true, false},
    };
    URI uri;
    for (const auto& step : steps) {
        ASSERT_TRUE(uri.load(step.text)) << step.text;
        EXPECT_STREQ(uri.uri().c_str(), step.resolved);
        EXPECT_EQ(uri.absolute_, step.absolute) << step.text;
        EXPECT_EQ(uri.local_, step.local) << step.text;
    }
    // The mailto address before it offers no path to resolve against.
    EXPECT_FALSE(uri.load("x"));
}

TEST(URI, ABadFragmentKeepsTheBaseAndABadPathLosesIt) {
    URI uri;
    ASSERT_TRUE(uri.load("http://h/a"));
    EXPECT_FALSE(uri.load("b#<"));
    EXPECT_TRUE(uri.load("b;x;id=7;id=9"));
    // Of several ids the last one wins.
    EXPECT_STREQ(uri.anchId().c_str(), "9");
    // A failure in the path discards the base; after it a relative text fails until a full address
    // is loaded.
    EXPECT_FALSE(uri.load("<"));
    EXPECT_FALSE(uri.load("b"));
}

TEST(URI, ReadsObjectIdsInLocalPaths) {
    // Two ids of eight digits may follow each other directly, and the path then gets the
    // underscore between them. A book name goes into the first field, and a single id into the
    // second. One digit too many, a search text or another host leaves both empty.
    const struct {
        const char *text, *path, *first, *second;
    } cases[] = {
        {"0x1", "0x1", "", "0x1"},
        {"0x0000ABCD@BOOK", "0x0000ABCD@BOOK", "BOOK", "0x0000ABCD"},
        {"0x00000001_0x00000002", "0x00000001_0x00000002", "0x00000001", "0x00000002"},
        {"0x000000010x00000002", "0x00000001_0x00000002", "0x00000001", "0x00000002"},
        {"0x000000010x000000023", "0x000000010x000000023", "", ""},
        {"0x00000001-2", "0x00000001-2", "", ""},
        {"0x00000001?x", "0x00000001", "", ""},
        {"http://g/0x00000001", "0x00000001", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        URI uri;
        // The first load supplies the host that makes the second text local.
        ASSERT_TRUE(uri.load("http://h/") && uri.load(c.text));
        EXPECT_STREQ(uri.path_.c_str(), c.path);
        EXPECT_STREQ(uri.goidFirst_.c_str(), c.first);
        EXPECT_STREQ(uri.goidSecond_.c_str(), c.second);
    }
}

TEST(URI, AFailedProductionLeavesItsTextAndSaysWhy) {
    struct : URI {
        void error(const std::string& description) const override { last = description; }
        // The overridden function is const, so the member it writes must be mutable.
        mutable std::string last;
    } uri;
    std::string text = "%41/b c";
    EXPECT_FALSE(uri.pPath(text));
    // The first segment was valid, yet nothing of the text is consumed or decoded when a later one
    // fails.
    EXPECT_EQ(text, "%41/b c");
    EXPECT_EQ(uri.last, "path:pchars: b c");
}

}  // namespace
