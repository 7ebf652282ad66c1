/*
 * Makes a collection from a text, with its lines as members. They are put straight into the kept
 * list, from which children and count are then answered without asking a protocol.
 */
#include "objects/collections/dummycollection.h"

#include "objects/access/localprot.h"
#include "objects/core/objectfactory.h"

ObjectPtr DummyCollection::createDummyCollection(std::string_view text) {
    const Object record = "ObjectID=-1\nType=Document\nDocumentType=collection\nCollectionType=" +
                          std::string(rsDummyCollection) + "\n";
    ObjectPtr collection = makeObject(record, LocalProt::current());
    // The "CollectionType=" in the record must make the factory build this class, since the cast
    // depends on it.
    collection.as<DummyCollection>()->insertLines(text);
    return collection;
}

bool DummyCollection::isDummyCollection(const ObjectPtr& object) {
    return object.as<DummyCollection>() != nullptr;
}

void DummyCollection::insertLines(std::string_view text) {
    memberList().free();
    for (int number = 0; !text.empty(); ++number) {
        const std::string_view line = text.substr(0, text.find('\n'));
        memberList().appendTextItem(line.empty() ? " " : line, number, 0);
        // Takes the line and its newline, or just the rest when no newline follows. "a\n\nb" gives
        // "a", " " and "b" with numbers 0 to 2, and "a\n" gives a single item.
        text.remove_prefix(std::min(text.size(), line.size() + 1));
    }
}

void DummyCollection::update() {
    if (flagged(OBJECT_GONE)) {
        setValid(false);
    } else if (protocol()) {
        // There is no record to fetch, so having a protocol is enough to be valid.
        setValid(true);
    }
}
