#include "protocol/userdata/objectdatawriter.h"

#include "bookdb/highleveldatabase.h"
#include "protocol/data/changefilesize.h"
#include "protocol/localdatabaseprot.h"
#include "protocol/userdata/storedobject.h"

namespace {

/// The number of entry points of a data file.
constexpr std::int64_t kMaxFileSize = 1'000'000'000;

}  // namespace

std::unique_ptr<ObjectDataWriter> ObjectDataWriter::open(std::string_view id, UserDataKind kind,
                                                         std::uint32_t length) {
    const std::optional<StoredObject> object = StoredObject::findLive(id);
    if (!object) return nullptr;
    auto handle = LocalDatabaseProt::LocalDB->init_write(object->key().info, kind);
    if (!handle) return nullptr;

    std::unique_ptr<ObjectDataWriter> writer(new ObjectDataWriter(id, std::move(handle), length));
    const FileDescriptor& file = writer->handle_->file;
    const std::int64_t end = writer->offset_ + length;
    if (end > kMaxFileSize || !ChangeFileSize(file, writer->offset_, end) ||
        !file.seek(writer->offset_)) {
        return nullptr;
    }
    return writer;
}

ObjectDataWriter::ObjectDataWriter(std::string_view id, std::unique_ptr<WriteHandle> handle,
                                   std::uint32_t length)
    : id_(id),
      handle_(std::move(handle)),
      offset_(handle_->file.position()),
      data_{handle_->key.value, length} {}

ObjectDataWriter::~ObjectDataWriter() {
    // The room is given back, unless another write has gone behind it.
    const std::int64_t size = handle_->file.size();
    if (!inUse_ && offset_ >= 0 && offset_ < size && size <= offset_ + data_.length)
        static_cast<void>(handle_->file.resize(offset_));
}

bool ObjectDataWriter::write(std::string_view piece) {
    return handle_->bytesWritten + std::ssize(piece) <= data_.length &&
           HighLevelDataBase::write_data(*handle_, piece);
}

bool ObjectDataWriter::finish() {
    if (handle_->bytesWritten != data_.length || !handle_->file.sync()) return false;
    std::optional<StoredObject> object = StoredObject::findLive(id_);
    if (!object) return false;
    const DataRange oldData = DataRange::of(object->record());

    // Empty data has no place of its own: the next write starts at the same position.
    NewKeys keys;
    if (data_.hasData() &&
        !keys.write(objectkeys::local(objectkeys::kDataOwner, data_.position), object->key())) {
        return false;
    }
    // The words go in before their text, so that a text reported stored is found by all of them.
    NewFulltextKeys words(object->key(), words_);
    if (!words.add()) return false;
    inUse_ = true;  // Even a failed attempt may have reached the disk.
    if (!object->setData(data_)) return false;
    keys.keep();
    words.keep();

    object->discardData(oldData);
    words.settle(oldData.hasData());
    return true;
}

void ObjectDataWriter::addWords(const std::vector<FulltextKey>& words) {
    words_.insert(words_.end(), words.begin(), words.end());
}
