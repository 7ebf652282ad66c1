// Which class a record asks for.

#include <span>

#include "base/records/objconst.h"
#include "facade/query/queryobject.h"
#include "objects/anchors/kelvolink.h"
#include "objects/collections/booktablecollection.h"
#include "objects/collections/desktopcollection.h"
#include "objects/collections/dummycollection.h"
#include "objects/core/hgconst.h"
#include "objects/core/objectfactory.h"
#include "objects/core/usersandgroups.h"
#include "objects/documents/documentkinds.h"
#include "objects/stored/allmapcollections.h"
#include "objects/stored/historycollection.h"
#include "objects/stored/mapcollection.h"
#include "objects/stored/searchrescollection.h"

namespace {

constexpr int kRememberedEntries = 20;

using NewObject = std::unique_ptr<HGObject>;
using Maker = NewObject (*)(const Object& record);

// One row of a table: the value that a record field must have, and the function that then builds
// the object. The tables are constexpr, so the value in a new row has to be a compile-time
// constant.
struct Choice {
    std::string_view value;
    Maker make;
};

// Gives each class a plain function of the type Maker, so that a table can point to it. The class
// needs a constructor that takes the record.
template <class Class>
NewObject make(const Object& record) {
    return std::make_unique<Class>(record);
}

// Reads one field and calls the maker of the first row with exactly that value. A maker may call
// choose again with another field, which is how the choice narrows from type to document type to
// collection type or subtype. Without a match the fallback builds the object; a null fallback
// makes the result null.
NewObject choose(const Object& record, std::string_view key, std::span<const Choice> choices,
                 Maker otherwise) {
    const RString value = record.field(key);
    for (const Choice& choice : choices) {
        if (choice.value == value) return choice.make(record);
    }
    return otherwise ? otherwise(record) : nullptr;
}

// This class needs more than the record, namely a file name and a number of entries, so the
// generic make does not fit it.
NewObject makeHistory(const Object& record) {
    return std::make_unique<HistoryCollection>(record, "history.dat", kRememberedEntries);
}

NewObject makeSavedSearches(const Object& record) {
    return std::make_unique<SearchResCollection>(record, "searches.dat", kRememberedEntries);
}

NewObject makeFolderRoot(const Object& record) {
    return std::make_unique<AllMapCollections>(record, "AllMaps.dat");
}

// Reached from the table in makeDocument, since a collection is a kind of document here. An
// unlisted collection type still gives a usable object, a plain Collection.
NewObject makeCollection(const Object& record) {
    static constexpr Choice kClasses[] = {
        {QueryCollection::rsQueryObject, make<QueryObject>},
        {HistoryCollection::rsHistoryCollection, makeHistory},
        {DesktopCollection::rsDesktopCollection, make<DesktopCollection>},
        {BookTableCollection::rsBookTableCollection, make<BookTableCollection>},
        {DummyCollection::rsDummyCollection, make<DummyCollection>},
        {AllMapCollections::rsAllMapCollections, makeFolderRoot},
        {MapCollection::rsMapCollection, make<MapCollection>},
        {SearchResCollection::rsSearchesCollection, makeSavedSearches},
    };
    return choose(record, rsCollectionTypeEq, kClasses, make<Collection>);
}

// Texts are divided once more, by subtype; all but the one listed become a plain TextDocument.
NewObject makeText(const Object& record) {
    static constexpr Choice kClasses[] = {{"Ventora", make<VentoraTextDocument>}};
    return choose(record, "SubType=", kClasses, make<TextDocument>);
}

// Several document types share a class, so the class of an object does not tell its document type;
// that has to be read from the record. An unlisted type becomes a plain Document, not null.
NewObject makeDocument(const Object& record) {
    static constexpr Choice kClasses[] = {
        {HgConst::rsText, makeText},
        {HgConst::rsImage, make<ImageDocument>},
        {HgConst::rsAktivfoto, make<ImageDocument>},
        {HgConst::rsThemeMap, make<ImageDocument>},
        {HgConst::rsHistoryMap, make<ImageDocument>},
        {HgConst::rsMovie, make<MovieDocument>},
        {HgConst::rsAnimation, make<MovieDocument>},
        {HgConst::rsHearMovie, make<MovieDocument>},
        {HgConst::rsInteraktivitaeten, make<MovieDocument>},
        {HgConst::rsQTVR, make<MovieDocument>},
        {HgConst::rsAnimatedMaps, make<MovieDocument>},
        {HgConst::rsPanorama, make<MovieDocument>},
        {HgConst::rsStadtrundgaenge, make<MovieDocument>},
        {HgConst::rsMusicActive, make<MovieDocument>},
        {HgConst::rsSound, make<SoundDocument>},
        {"MetaFile", make<WMFDocument>},
        {"Generic", make<GenericDocument>},
        {HgConst::rsCollection, makeCollection},
    };
    return choose(record, rsDocumentTypeEq, kClasses, make<Document>);
}

NewObject makeAnchor(const Object& record) {
    static constexpr Choice kClasses[] = {{KelvoLink::rsKelvoLink, make<KelvoLink>}};
    return choose(record, rsLinkTypeEq, kClasses, make<Anchor>);
}

// The last resort for records that are neither document nor anchor. It has no fallback class, so
// this is where MakeObject gets its null result.
NewObject makePrincipal(const Object& record) {
    static constexpr Choice kClasses[] = {{"User", make<User>}, {"Group", make<Group>}};
    return choose(record, "TType=", kClasses, nullptr);
}

}  // namespace

// A record of type document whose document type is collection passes through makeDocument and
// makeCollection, and its collection type then picks the class. Callers have to check for null.
std::unique_ptr<HGObject> MakeObject(const Object& record) {
    static constexpr Choice kFamilies[] = {
        {HgConst::rsDocument, makeDocument},
        {HgConst::rsAnchor, makeAnchor},
    };
    return choose(record, rsTypeEq, kFamilies, makePrincipal);
}
