/*
 * Checks how document data travels to and from the store, and what becomes of it on the way. Texts
 * of 30000 bytes and more force transfers in several pieces, while switches on `db` such as
 * `room`, `failsToRead` and `failsOnClose` make a transfer break at a chosen point. A write leaves
 * its document invalid, so the next access reads the stored state. Further tests cover moves
 * between collections, receivers, and an object server that hands out files.
 */
#include "objects/access/objectserver.h"
#include "objects/documents/documentkinds.h"
#include "objectstest.h"

namespace {

using testing::ElementsAre;
using testing::StartsWith;

class Documents : public ObjectsTest {
protected:
    // The record has no ObjectID, so the document is not stored yet; insert() gives it its id.
    ObjectPtr newEntry() { return make("Type=Document\nDocumentType=text\nTitle=Neu\n"); }
    ObjectPtr folder(int number = 100) { return makeObjectById(db->addCollection(number)); }
};

/// Longer than several pieces of any transfer, and without a period that could hide a shift.
std::string longText(int first) {
    std::string text;
    while (text.size() < 30000) {
        // Texts with different first numbers differ from their first byte, so longText(7) cannot
        // be mistaken for longText(0) after a rewrite.
        text += std::to_string(first++) + ' ';
    }
    return text;
}

TEST_F(Documents, ALongOneIsInsertedReadAndRewritten) {
    const ObjectPtr parent = folder();
    const ObjectPtr document = newEntry();
    ASSERT_TRUE(document->insert(parent, {}, longText(0)));
    EXPECT_EQ(document->getFirstParent(), parent);
    EXPECT_EQ(makeObjectById(document->IDString())->getDataBuffer(), longText(0));

    ASSERT_TRUE(document->putData(longText(7)));
    EXPECT_FALSE(document->valid());
    // Both the insertion and the rewrite pass on their whole text for indexing, in this order.
    EXPECT_THAT(db->indexedTexts, ElementsAre(longText(0), longText(7)));

    // loadDocument() must replace what the string holds, not append to it.
    RString text = "stale";
    auto descriptor = db->open(document, OpenMode::READ_DATA, {});
    EXPECT_TRUE(document.as<Document>()->loadDocument(*descriptor, text));
    EXPECT_EQ(text, longText(7));
    db->failsToRead = true;
    EXPECT_FALSE(document.as<Document>()->loadDocument(*descriptor, text));
    // close() takes over the descriptor, so both reads have to come before it.
    db->close(std::move(descriptor));
}

TEST_F(Documents, AreReadWholeWithOrWithoutAKnownSize) {
    // The length is given because the literal holds a zero byte, at which a C string would end:
    // the zero and the five characters of "\w{x}" make 6. The sound reference behind the zero byte
    // adds no speaker link to the data.
    const std::string bytes = longText(0) + std::string("\0\\w{x}", 6);
    // The last is a damaged book's, and must not be allocated.
    for (const std::optional<long> size : {std::optional<long>(), {-1}, {1L << 50}}) {
        db->statedDataSize = size;
        EXPECT_EQ(entry(1, "Haus", bytes)->getDataBuffer(), bytes);
        // A stored entry without bytes answers with a message text, whereas the document below
        // that was never stored answers with an empty string.
        EXPECT_THAT(entry(2, "Leer")->getDataBuffer(), StartsWith("@1@0Die Daten konnten nicht"));
    }
    EXPECT_EQ(newEntry()->getDataBuffer(), "");
}

TEST_F(Documents, AreCutWhereTheirLayoutWouldTakeTooMuchMemory) {
    constexpr std::size_t kLongest = std::size_t{8} << 20;
    std::string bytes = longText(0);
    // Doubling ends somewhere between three and six times the limit, well past the point where the
    // text must be cut.
    while (bytes.size() < 3 * kLongest)
        bytes += bytes;
    for (const std::optional<long> size : {std::optional<long>(), {-1}, {1L << 50}}) {
        db->statedDataSize = size;
        const RString text = entry(1, "Haus", bytes)->getDataBuffer();
        EXPECT_GE(text.size(), kLongest);
        // The cut may fall up to 8192 bytes behind the limit of 8388608, but what is kept must be
        // an unchanged beginning of the data.
        EXPECT_LE(text.size(), kLongest + 8192);
        EXPECT_EQ(std::string_view(text), std::string_view(bytes).substr(0, text.size()));
    }

    // A user's own entry is read this way on its way back to the store.
    const ObjectPtr document = entry(1, "Haus", bytes);
    RString whole;
    auto descriptor = db->open(document, OpenMode::READ_DATA, {});
    EXPECT_TRUE(document.as<Document>()->loadDocument(*descriptor, whole));
    db->close(std::move(descriptor));
    EXPECT_EQ(whole.size(), bytes.size());
    EXPECT_TRUE(whole == bytes);
}

TEST_F(Documents, TakeTheirDataFromAFileWithoutIndexingIt) {
    const std::string path = support::sandboxPath("text");
    const ObjectPtr document = newEntry();
    // The file does not exist yet, so the insertion fails and the document remains without an id.
    EXPECT_FALSE(document->insert(folder(), path));
    EXPECT_EQ(document->IDString(), "");

    support::writeFile(path, longText(1));
    // With a path given, the file supplies the data and the text argument is not used.
    EXPECT_TRUE(document->insert(folder(), path, "ignored"));
    EXPECT_EQ(document->getDataBuffer(), longText(1));
    support::writeFile(path, "short");
    EXPECT_TRUE(document->putDataFromFile(path));
    EXPECT_EQ(document->getDataBuffer(), "short");
    EXPECT_TRUE(db->indexedTexts.empty());
}

TEST_F(Documents, AWriteThatStopsEarlyAnswersFalseButClosesAndInvalidates) {
    const std::string path = support::sandboxPath("text");
    support::writeFile(path, longText(0));
    // Two of these write to the stored entry and two insert, from a text or from a file in each
    // case, so that all four routes meet the same failure.
    const std::function<bool(const ObjectPtr&)> writes[] = {
        [&](const ObjectPtr& document) { return document->putData(longText(0)); },
        [&](const ObjectPtr& document) { return document->putDataFromFile(path); },
        [&](const ObjectPtr& document) { return document->insert(folder(), {}, longText(0)); },
        [&](const ObjectPtr& document) { return document->insert(folder(), path); },
    };
    for (const auto& write : writes) {
        // Set anew before each write. It is less than the 30000 or more bytes of longText(0), so
        // the write breaks off in the middle.
        db->room = 10000;
        const ObjectPtr document = entry(1, "Haus");
        EXPECT_FALSE(write(document));
        EXPECT_FALSE(document->valid());
    }
    // A text that was stored only in part must not reach the index.
    EXPECT_TRUE(db->indexedTexts.empty());

    // An error on closing makes the write fail as well, even for a single byte.
    db->failsOnClose = true;
    EXPECT_FALSE(entry(1, "Haus")->putData("x"));
    db->failsOnClose = false;
    db->refusesInsertion = true;
    EXPECT_FALSE(newEntry()->insert(folder(), {}, "x"));
}

TEST_F(Documents, OfferTheirFirstExternalSoundInline) {
    // The first "\w{" counts, and a name closed by a brace keeps its blank, as in "laut ton.wav".
    // If a comma ends it, or the text stops, the part after the last blank is dropped: "\w{a b c"
    // gives "a b".
    const std::pair<std::string, std::string> cases[] = {
        {"a\\w{laut ton.wav} \\w{b}", "laut ton.wav"},
        {"\\w{laut ton.wav,x}", "laut"},
        {"\\w{a b c", "a b"},
        {"\\w{ton.wav\"x y}", "ton.wav"},
        {"x\\w{", ""},
    };
    for (const auto& [text, name] : cases) {
        // The speaker link is added even when no name was found, as for "x\w{".
        EXPECT_EQ(entry(1, "Haus", text)->getDataBuffer(),
                  text + "\\\\\n\\S{;.Ispeaker.bmp;T;" + name + "}");
    }
}

TEST_F(Documents, CanLeaveOutTheLastParagraphEnd) {
    // Two backslashes are removed together with the line breaks around them. Without a line break
    // behind them they stay, as do a lone line break and a single backslash.
    const std::pair<std::string, std::string> cases[] = {
        {"a\\\\\n", "a"}, {"a\r\n\\\\\r\n", "a"}, {"\n", "\n"}, {"a\\", "a\\"}, {"\\\\", "\\\\"}};
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(entry(1, "Haus", text)->getDataBufferWithoutLastParagraph(), expected);
    }
}

TEST_F(Documents, MoveOnlyBetweenCollectionsOfOneProtocolType) {
    const ObjectPtr document = entry(1, "Haus");
    const ObjectPtr from = folder(100);
    const ObjectPtr to = folder(101);
    const Object record = "Type=Document\nDocumentType=collection\n";
    ASSERT_TRUE(document->copyTo(from));

    // These are no collection at all, one without a protocol and one of a foreign protocol. Each
    // is refused both as goal and as origin.
    for (const ObjectPtr& unfit :
         {ObjectPtr(), makeObject(record, {}), makeObject(record, new BaseProt("ftp://host"))}) {
        EXPECT_FALSE(document->moveTo(from, unfit));
        EXPECT_FALSE(document->moveTo(unfit, to));
    }
    EXPECT_FALSE(document->copyTo({}));
    EXPECT_FALSE(document->copyTo(makeObject(record, {})));
    // The refused moves must not have unlinked the document from its old collection.
    EXPECT_EQ(document->getFirstParent(), from);

    EXPECT_TRUE(document->moveTo(from, to));
    EXPECT_EQ(document->getFirstParent(), to);
    EXPECT_TRUE(document->unlinkFrom(to));
    EXPECT_FALSE(document->getFirstParent());
}

// The object owns the receiver; the plain pointer returned here serves to name it later and is
// valid only while the object keeps it.
ObjectReceiver* listen(const ObjectPtr& object, int tag) {
    auto receiver = std::make_unique<ObjectReceiver>();
    receiver->tag = tag;
    object->addReceiver(std::move(receiver));
    return object->getReceivers().back().get();
}

TEST_F(Documents, WithAReceiverRefreshAtOnceAndTakeItOffTheirInlineObjects) {
    const ObjectPtr text = entry(1, "Haus");
    const ObjectPtr picture = entry(2, "Bild");
    db->addAnchor(text->IDString(), "TAnchor=Src\nLinkType=Inline\nDest=" + picture->IDString());
    ObjectReceiver* other = listen(picture, 1);
    listen(picture, 2);
    ObjectReceiver* own = listen(text, 2);

    // With a receiver attached, the invalidation fetches at once, so the object is valid again
    // without any access in between.
    text->invalidate(HGObject::ALL_CHANGED);
    EXPECT_TRUE(text->valid());

    // The receiver with the same tag, 2, also goes from the picture shown inline in the text,
    // while the one with tag 1 stays.
    text->removeReceiver(own);
    EXPECT_TRUE(text->getReceivers().empty());
    ASSERT_EQ(picture->getReceivers().size(), 1u);
    EXPECT_EQ(picture->getReceivers()[0].get(), other);
}

TEST(ObjectServer, DeliversTheNamedFileOrSaysThatThereIsNone) {
    struct : ObjectReceiver {
        int objectReceived(std::string data, std::string_view, ReceiverStatus status) override {
            // The marker separates a missing file from an empty one, which is delivered as an
            // empty string.
            answers.push_back(status == ReceiverStatus::Delivered ? data : "<none>");
            return 0;
        }
        std::vector<std::string> answers;
    } receiver;
    support::writeFile(support::sandboxPath("full"), "bytes");
    support::writeFile(support::sandboxPath("empty"), "");
    for (const char* name : {"full", "empty", "missing", ""}) {
        ObjectServer().requestObject("Dest=" + support::sandboxPath(name) + "\n", {}, receiver);
    }
    EXPECT_THAT(receiver.answers, ElementsAre("bytes", "", "<none>", "<none>"));
}

}  // namespace
