// The protocol's side of writing a document's data.

#include "objects/core/hgobject.h"
#include "protocol/localdatabaseprot.h"
#include "protocol/userdata/objectdatawriter.h"

namespace {

// Null for another type of descriptor, for one whose writer is of another type, and for one that
// has no writer yet.
ObjectDataWriter* writerOf(BaseFD& descriptor) {
    auto* data = dynamic_cast<LDBDataFD*>(&descriptor);
    return data ? dynamic_cast<ObjectDataWriter*>(data->writer.get()) : nullptr;
}

}  // namespace

bool LocalDatabaseProt::InitializePutData(const ObjectPtr& object, std::string_view length,
                                          LDBDataFD& descriptor) {
    if (!object) return false;
    const UserDataKind kind = object->kind() == ObjectKind::TextDocument ? kTextFile : kBinaryFile;
    const std::uint32_t size = ObjectID(length);
    // The descriptor keeps the writer between calls, and the indexing methods get it back through
    // `writerOf`. If it could not be opened, the pointer is null, and they report false or 0.
    descriptor.writer = ObjectDataWriter::open(object->IDString(), kind, size);
    descriptor.count = static_cast<int>(size);
    return descriptor.writer != nullptr;
}

bool LocalDatabaseProt::indexFulltext(BaseFD& descriptor, const ObjectPtr&, std::string_view text) {
    ObjectDataWriter* writer = writerOf(descriptor);
    if (writer) writer->addWords(fulltextKeysOfEntry(text));
    return writer != nullptr;
}

// Returns how many keys the title gave. 0 may therefore mean a title without keys as well as a
// descriptor without a writer.
int LocalDatabaseProt::indexFullText(BaseFD& descriptor, std::string_view title) {
    ObjectDataWriter* writer = writerOf(descriptor);
    if (!writer) return 0;
    const std::vector<FulltextKey> keys = fulltextKeysOfTitle(title, writer->bookId());
    writer->addWords(keys);
    return static_cast<int>(keys.size());
}
