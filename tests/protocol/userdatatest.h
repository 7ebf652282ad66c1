/*
 * Helpers with which tests create, change and look up user data in a running engine. Whatever is
 * created passes through `store`, which makes an object from the lines of a record and inserts it
 * below a parent, so folders, entries and anchors differ only in their records and texts. The
 * helpers take and return ids, and `at` turns an id into an object anew for each use. Lists of
 * objects come back as lists of ids too, which keeps the comparisons short.
 */
#pragma once

#include "config/options/optionssearch.h"
#include "objects/documents/document.h"
#include "support/enginetest.h"
#include "support/filesizelimit.h"
#include "support/sandbox.h"

/// Stores objects as the personal-data dialogs do. Tests keep ids, not handles, across `restart`.
class UserDataTest : public support::EngineTest {
protected:
    using Texts = std::vector<std::string>;

    /// Answers the id of its root.
    static std::string addUserBook(int number) {
        // A book can be created only between startInstall and endInstall. Its root is looked up
        // after that, under the name that belongs to the number, such as userbk0 for 0.
        protocol().startInstall();
        EXPECT_TRUE(protocol().createUserBook("Eigenes", "", number, false));
        EXPECT_TRUE(protocol().endInstall());
        return protocol().getUserBookRoot(protocol().newUserbookName(number))->IDString();
    }

    static ObjectPtr at(const std::string& id) { return makeObjectById(id); }

    static std::string catalogue(CollectionType type) {
        return specialCollection(type)->IDString();
    }

    // These answer the new id, which is empty after a failure.

    static std::string store(const std::string& record, const std::string& parent,
                             const std::string& text = {}) {
        const ObjectPtr object = makeObject(record, &protocol());
        // An empty parent becomes a null handle and is not looked up. The text of a remark is
        // stored this way, since it hangs below no folder.
        const bool stored = object->insert(parent.empty() ? ObjectPtr() : at(parent), {}, text);
        // The id is read after the insertion because a new object gets it only then.
        return stored ? std::string(object->IDString()) : std::string();
    }

    // The folder takes over the kind of its parent, so the same helper works in any collection
    // that accepts folders.
    static std::string addFolder(const std::string& parent, const std::string& title) {
        return store("Type=Document\nDocumentType=collection\nTitle=" + title +
                         "\nKELVOType=" + at(parent)->KELVOType() + '\n',
                     parent);
    }

    static std::string entryText(const std::string& title, const std::string& body) {
        // The mark @1 opens the title and @0 the body: Haus and Text give "@1Haus@0Text" and a
        // line break.
        return "@1" + title + "@0" + body + '\n';
    }

    static std::string addEntry(const std::string& parent, const std::string& title,
                                const std::string& body = "Text") {
        // The time is fixed, so the stored record can be compared byte for byte.
        return store("Type=Document\nDocumentType=text\nTitle=" + title +
                         "\nKELVOType=USERBOOK\nTimeCreated=05/11/23 14:07:09\nMimeType=text/utf\n",
                     parent, entryText(title, body));
    }

    // With a destination the anchor is a source that leads there; without one it is itself a
    // destination, as a bookmark is.
    static std::string addAnchor(CollectionType type, const std::string& article,
                                 const std::string& title, const std::string& destination = {}) {
        const std::string kind = protocol().hyperRootChildName(type, false);
        const std::string id =
            store(std::string("\nType=Anchor\nTAnchor=") + (destination.empty() ? "Dest" : "Src") +
                      "\nLinkType=" + kind + "\nTitle=" + title +
                      "\nTimeCreated=05/11/23 14:07:09\nKELVOType=" + kind +
                      "\nSrc=" + at(article)->IDString() + "\nPosition=0x00000004 0x00000009\n" +
                      (destination.empty() ? "" : "Dest=" + destination + '\n') +
                      "Parent=" + catalogue(type) + '\n',
                  article);
        // The anchor is stored below the article first and then also listed in the catalogue of
        // its kind. The id is answered only if both steps worked.
        return !id.empty() && at(id)->copyTo(at(catalogue(type))) ? id : std::string();
    }

    static std::string addRemark(const std::string& article, const std::string& title,
                                 const std::string& text) {
        // The text has to exist first, because the anchor names it as its destination.
        const std::string document =
            store("\nType=Document\nDocumentType=text\nMimeType=text/plain\nKELVOType=REMARK\n", {},
                  entryText("", text));
        return addAnchor(CollectionType::REMARK, article, title, document);
    }

    static bool rename(const std::string& id, const std::string& title) {
        return at(id)->modifyAttribute("Title", "Title=" + title, true);
    }

    static Texts idsOf(const ObjectList& objects) {
        Texts ids;
        // A null object becomes a word that no id equals, so a comparison fails with a readable
        // message instead of a crash.
        for (const ObjectPtr& object : objects)
            ids.push_back(object ? object->IDString() : "unreadable");
        return ids;
    }

    static Texts childrenOf(const std::string& id) { return idsOf(at(id)->myChildren()); }

    static Texts anchorsOf(const std::string& id) {
        return idsOf(
            HGObject::retrieveFromNativeProtocol(at(id), OpenMode::DESTINATIONS_FOR_SOURCE));
    }

    /// The ids of the hits in one book.
    static Texts search(const std::string& book, const std::string& query, bool fullText = false) {
        // Everything that would widen a search is switched off, so the hits come from this one
        // book and from whole words.
        COptionsSearch options;
        options.setSearchRange(kRangeCurrentBook);
        options.setCurrentBook(book);
        options.setIncrementalSearch(false);
        options.setWholeSpecials(false);
        options.setTruncatedSearch(false);
        options.setFullTextSearch(fullText);
        options.setDontFullTextSearchBWBs(!fullText);
        std::string text;
        options.writeOptionsToString(&text);
        // The query and the options travel in one string, parted by a byte of value 1.
        return idsOf(HGObject::retrieveFromNativeProtocol(at("hyperroot"), OpenMode::KEY_QUERY,
                                                          query + '\1' + text));
    }
};
