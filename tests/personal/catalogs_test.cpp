/*
 * Checks the functions that work on catalogues without any window: what kind a catalogue has,
 * where it belongs, how it is created, renamed, moved and deleted, and what the user may do with
 * it. The tests build small trees below the fixed catalogue of a kind and query them through the
 * free functions. One test restarts the program to see that changes were stored, and one compares
 * the rights before and after the administrator identifies himself.
 */
#include "base/encoding/utfutils.h"
#include "base/util/latin1.h"
#include "facade/query/queryobject.h"
#include "personalareatest.h"

namespace {

using Catalogs = PersonalAreaTest;

TEST_F(Catalogs, KnowTheirKindTheirRootAndTheirAncestors) {
    const ObjectPtr outer = catalogAdd(catalogAllMarkers(), UtfUtils::ansi2utf("Außen"_l1));
    const ObjectPtr inner = catalogAdd(outer, "Innen");

    EXPECT_EQ(catalogType(catalogArchive()), "ROOT");
    EXPECT_EQ(catalogType(inner), "MARKER");
    // The root is the fixed catalogue of the kind, not the archive above it. The archive itself
    // and a null object have none.
    EXPECT_EQ(catalogRoot(inner), catalogAllMarkers());
    EXPECT_FALSE(catalogRoot(catalogArchive()));
    EXPECT_FALSE(catalogRoot({}));
    EXPECT_TRUE(isObjInCollection(inner, outer));
    // Only the direct parent counts here, whereas isPartOfCollection looks through every level
    // above.
    EXPECT_FALSE(isObjInCollection(inner, catalogAllMarkers()));
    EXPECT_TRUE(isPartOfCollection(inner, catalogArchive()));
    EXPECT_FALSE(isPartOfCollection(outer, inner));
    EXPECT_FALSE(isPartOfCollection(inner, catalogAllRemarks()));

    // An empty title is accepted when renaming, and the catalogue then shows the name of its kind.
    // Creating one with an empty title fails, as the next test shows.
    ASSERT_TRUE(renameCatalog(inner, ""));
    EXPECT_EQ(titleOf(inner), "Leuchtstifte");
}

TEST_F(Catalogs, ChangesOutlastARestart) {
    {
        const ObjectPtr all = catalogAllBookmarks();
        const ObjectPtr a = catalogAdd(all, "A");
        const ObjectPtr b = catalogAdd(all, "B");
        const ObjectPtr c = catalogAdd(b, "C");
        addBookmark("x", b);
        EXPECT_FALSE(catalogAdd(all, ""));
        // The line break in the title becomes a space, so what follows it stays part of the title
        // and cannot become a line of its own that changes the kind.
        EXPECT_TRUE(renameCatalog(b, UtfUtils::ansi2utf("{Bär}@\nKELVOType=MARKER"_l1)));
        EXPECT_TRUE(moveCatalog(b, all, a));
        // After the move C lies in B and B in A, so A would end up inside itself. The next two are
        // refused because the target is A itself or belongs to another kind.
        EXPECT_FALSE(moveCatalog(a, all, c));
        EXPECT_FALSE(moveCatalog(a, all, a));
        EXPECT_FALSE(moveCatalog(a, all, catalogAllRemarks()));
        EXPECT_TRUE(deleteCatalog(c, b));
        EXPECT_FALSE(catalogAllowNew(c));
    }
    // The block above has ended, so none of its objects is held across the restart.
    restart();
    EXPECT_EQ(contentsOf(catalogAllBookmarks()), "A({Bär}@ KELVOType=MARKER(x))");
}

TEST_F(Catalogs, TheHitsOfASearchAreTheCallersOwnCopy) {
    COptionsSearch options;
    options.setIncrementalSearch(false);
    const ObjectPtr query = QueryObject::query("Hanse", options, true, false, false, false);
    ASSERT_TRUE(catalogIsQuery(query));
    // Empties the returned list. The query must keep its hits, so asking again still finds
    // "Hanse".
    catalogChildren(query).free();
    EXPECT_THAT(titlesOf(catalogChildren(query)), testing::Contains("Hanse"));
}

TEST_F(Catalogs, RightsGoByKind) {
    EXPECT_FALSE(catalogFirstUserBookCollection());
    addUserBook(1);
    const ObjectPtr otherBook = addUserBook(2);
    const ObjectPtr book = catalogFirstUserBookCollection();
    const ObjectPtr inBook = catalogAdd(book, "Fach");
    EXPECT_TRUE(catalogIsUserBook(inBook));
    EXPECT_EQ(catalogBookName(inBook), "userbk1");

    // The fixed catalogues for bookmarks and the book itself take new objects but cannot be
    // changed; folders inside them allow both. A bookmark can be changed but holds nothing.
    const struct {
        ObjectPtr object;
        bool allowsNew;
        bool modifiable;
    } cases[] = {
        {catalogArchive(), false, false},
        {specialCatalog(CollectionType::HISTORY), false, false},
        {catalogAllBookmarks(), true, false},
        {catalogAdd(catalogAllRemarks(), "Ordner"), true, true},
        {addBookmark("Zeichen"), false, true},
        {catalogAllUserBooks(), false, false},
        {book, true, false},
        {inBook, true, true},
        {article(), false, false},
    };
    for (const auto& [object, allowsNew, modifiable] : cases) {
        EXPECT_EQ(catalogAllowNew(object), allowsNew) << catalogTitleAnsi(object);
        EXPECT_EQ(catalogModifyable(object), modifiable) << catalogTitleAnsi(object);
    }
    // Moving is allowed within one book, but not from one book into another.
    EXPECT_TRUE(catalogAllowMoveInto(inBook, catalogAdd(book, "Anderes Fach")));
    EXPECT_FALSE(catalogAllowMoveInto(inBook, otherBook));
}

TEST_F(Catalogs, AnAdministratorHasNoRightsUntilIdentified) {
    becomeAdministrator();
    const ObjectPtr folder = catalogAdd(catalogAllBookmarks(), "Ordner");
    const ObjectPtr bookmark = addBookmark("Zeichen");
    // The objects exist before the identification, so the refusals that follow concern the rights
    // and do not come from a null object.
    ASSERT_TRUE(bookmark);

    // Asks anew at each call, so the same objects are measured before and after the
    // identification.
    const auto rights = [&] {
        return std::vector{catalogAllowNew(folder), catalogModifyable(bookmark),
                           catalogAllowMoveInto(bookmark, folder)};
    };
    EXPECT_THAT(rights(), testing::Each(false));
    ASSERT_TRUE(identifyServer.identify(kPassword));
    EXPECT_THAT(rights(), testing::Each(true));
}

}  // namespace
