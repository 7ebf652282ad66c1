/*
 * Checks a string class whose copies share one buffer until one of them is changed. Sharing shows
 * in equal addresses from c_str(), independence in the compared values. Other tests write through
 * pointers the string lends out, pass it its own characters, mix it with other string types and
 * give it message numbers in place of text.
 */
#include "base/strings/ourcstring.h"

#include <gtest/gtest.h>

#include <cstring>

#include "base/strings/rstring.h"

namespace {

TEST(OurCString, CopiesShareUntilOneWrites) {
    void (*const changes[])(OurCString&) = {
        [](OurCString& s) { s.SetAt(1, 'x'); }, [](OurCString& s) { s += 'x'; },
        [](OurCString& s) { s.MakeUpper(); },   [](OurCString& s) { s.TrimLeft(); },
        [](OurCString& s) { s.Empty(); },       [](OurCString& s) { s.ReleaseBuffer(1); },
        [](OurCString& s) { s.Format("x"); },
    };
    OurCString original = " abc";
    // With room for 20 characters, adding to a copy would fit in place; the copy must get
    // characters of its own even so.
    original.GetBuffer(20);
    for (auto change : changes) {
        OurCString copy = original;
        EXPECT_TRUE(copy.c_str() == original.c_str());
        change(copy);
        EXPECT_NE(copy, " abc");
        EXPECT_EQ(original, " abc");
    }
}

TEST(OurCString, ALockedBufferStaysWithItsString) {
    OurCString text = "abc";
    char* characters = text.LockBuffer();
    const OurCString copy = text;
    characters[0] = 'x';
    EXPECT_EQ(copy, "abc");
    text.Empty();
    // While the lock holds, emptying and assigning write into the same block, so the pointer taken
    // earlier reads the new text.
    text = OurCString("de");
    EXPECT_STREQ(characters, "de");
    text.UnlockBuffer();
    EXPECT_TRUE(OurCString(text).c_str() == characters);
}

TEST(OurCString, LendsItsBuffer) {
    OurCString text = "ab";
    std::strcat(text.GetBuffer(10), "cd");
    text.ReleaseBuffer();
    EXPECT_EQ(text.view(), "abcd");
    text.FreeExtra();
    EXPECT_EQ(text.GetAllocLength(), 4);
    EXPECT_STREQ(text.GetBufferSetLength(3), "abc");
}

TEST(OurCString, MayBeItsOwnArgument) {
    OurCString text = "0123456789abcdef";
    text += text;
    // Doubling gave 32 characters, so this argument points at the last four, cdef, inside the very
    // text being overwritten.
    text.Format("%s|%5d|%.2f", text.c_str() + 28, 7, 1.5);
    EXPECT_EQ(text, "cdef|    7|1.50");
}

TEST(OurCString, FindsAndCutsWithLenientBounds) {
    const OurCString text = "banana";
    EXPECT_EQ(text.Left(-1), "");
    EXPECT_EQ(text.Right(2), "na");
    EXPECT_EQ(text.Right(100), text);
    EXPECT_EQ(text.Mid(-3, 2), "ba");
    EXPECT_EQ(text.Mid(4), "na");
    EXPECT_EQ(text.Mid(10, 2), "");
    EXPECT_EQ(text.Find('a', 6), -1);
    EXPECT_EQ(text.Find("na", 3), 4);
    // Position 6 is the length: no character is found there, but an empty text is.
    EXPECT_EQ(text.Find("", 6), 6);
    EXPECT_EQ(text.ReverseFind('a'), 5);
    EXPECT_EQ(text.FindOneOf("xn"), 2);
}

TEST(OurCString, MixesWithTheOtherStrings) {
    const char* none = nullptr;
    const OurCString text = '<' + OurCString(std::string("a")) + std::string_view("b") + none + "c";
    const RString converted = text;
    EXPECT_TRUE(converted == text);
    EXPECT_TRUE("<abc" == text);
    EXPECT_TRUE(text < "\xE4");
    EXPECT_GT(text.CompareNoCase("<ABD"), 0);
}

TEST(OurCString, LoadsMessageTexts) {
    constexpr unsigned kProductName = 49;
    constexpr unsigned kUnknown = 0;
    OurCString text(reinterpret_cast<const char*>(std::uintptr_t{kProductName}));
    // A failed load keeps the old text, while Format with an unknown number empties it.
    EXPECT_FALSE(text.LoadString(kUnknown));
    EXPECT_EQ(text, "Tolvane");
    text.Format(kUnknown, 1);
    EXPECT_EQ(text, "");
    text.Format(kProductName);
    EXPECT_EQ(text, "Tolvane");
}

}  // namespace
