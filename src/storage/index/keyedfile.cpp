/*
 * Turns the outcomes of one cursor over one block buffer into 0 or -1 results and into `actState`,
 * which callers read between calls. The cursor works on the buffer, so every search, step and
 * change goes through both, while `actState` is kept here. A search or `reset` has to succeed
 * before `get` will step. Failed searches and steps, and every `reset`, also pass through
 * `settle`, which reports a file that the cursor found damaged.
 */
#include "storage/index/keyedfile.h"

#include "base/files/fileutils.h"
#include "base/hooks/damagereports.h"
#include "base/hooks/databasefactory.h"
#include "storage/index/filebuffer.h"
#include "storage/index/filestamp.h"
#include "storage/index/idxblock.h"

namespace {

constexpr int kBuffers = 10;
constexpr int kMultimediaBuffers = 20;

int resultCode(bool succeeded) {
    return succeeded ? 0 : -1;
}

}  // namespace

keyed_file::keyed_file()
    : file_(std::make_unique<C_file_buffer>()), cursor_(std::make_unique<C_idx_block>(*file_)) {
    // These point into the cursor's own storage and are set just once, so the cursor object must
    // not be replaced while the handle lives.
    actKey = cursor_->key().data();
    actKeyData = &cursor_->record();
}

keyed_file::~keyed_file() = default;

int keyed_file::defaultBufferCnt() {
    return databaseFactory()->supportQR7MXDatabaseFeatures() ? kMultimediaBuffers : kBuffers;
}

bool keyed_file::create(const std::string& path, std::uint16_t fileType) {
    auto file =
        FileDescriptor::open(path, FileDescriptor::Mode::Truncate, FileDescriptor::kOwnerOnly);
    const auto header = C_head_block::initData(indexformat::kDefaultBlockSize, fileType);
    if (!file) return false;
    const bool written = file.writeAt(0, header.block());
    noteIndexFileWritten(file.get());
    return written && file.close();
}

int keyed_file::open(const std::string& path, FILE_ACCESS access, int bufferCount,
                     bool delayedWrite) {
    if (access == FILE_CREATE) return createAndOpenforWrite(path, bufferCount, delayedWrite);
    close();
    path_ = path;
    // Any access but `FILE_READWRITE`, 0 included, opens for reading. A negative count becomes the
    // default, while 0 is passed on as it is and keeps a failure from being reported as damage.
    const bool opened =
        file_->openFile(path, access == FILE_READWRITE ? access : FILE_READ,
                        bufferCount < 0 ? defaultBufferCnt() : bufferCount, delayedWrite);
    // A file that is there but would not open has a header that fails its check.
    if (!opened && bufferCount != 0 && fileExists(path)) DamageReports::current().fileDamaged(path);
    return resultCode(opened);
}

int keyed_file::openForRead(const std::string& path, int bufferCount) {
    return open(path, FILE_READ, bufferCount);
}

int keyed_file::openforWrite(const std::string& path, int bufferCount, bool delayedWrite) {
    return open(path, FILE_READWRITE, bufferCount, delayedWrite);
}

int keyed_file::createAndOpenforWrite(const std::string& path, int bufferCount, bool delayedWrite,
                                      std::uint16_t fileType) {
    // Closing comes first because the file held may be the one about to be emptied: its delayed
    // changes would otherwise be written into the new file.
    close();
    return create(path, fileType) ? openforWrite(path, bufferCount, delayedWrite) : -1;
}

int keyed_file::close() {
    actState = kUnpositioned;
    cursor_->init_var();
    // The leaf heads describe the file being closed and would lead searches in the next one to
    // wrong blocks.
    cursor_->keepLeafHeads(false);
    return resultCode(file_->close());
}

bool keyed_file::isOpen() const {
    return file_->fileOpened();
}

int keyed_file::settle(bool succeeded) {
    if (cursor_->isDamaged()) DamageReports::current().fileDamaged(path_);
    return resultCode(succeeded);
}

int keyed_file::find(std::string_view key, SearchTypes type, KeyLimit within) {
    if (!isOpen()) return -1;
    if (cursor_->search(key, type, within)) {
        actState = kPositioned;
        return 0;
    }
    // After a failed backward search the state is `kUnpositioned`, after a failed forward one
    // `kNotFound`. Both make `get` return -1 until a new search or `reset` succeeds.
    actState = type == SEARCH_BACK ? kUnpositioned : kNotFound;
    return settle(false);
}

int keyed_file::get(bool withDuplicates, SearchTypes type, KeyLimit within) {
    if (actState != kPositioned) return -1;
    if (cursor_->get(withDuplicates, type, within)) return 0;
    // A failed step need not lose the position: `SEARCH_BACK` with duplicates stays on the key's
    // last value, and the state remains `kPositioned`. A loop over such steps must therefore test
    // the result, not `actState`.
    if (!cursor_->isPositioned()) actState = type == SEARCH_BACK ? kUnpositioned : kNotFound;
    return settle(false);
}

int keyed_file::reset() {
    const bool found = cursor_->reset();
    actState = found ? kPositioned : kUnpositioned;
    return settle(found);
}

bool keyed_file::eof() {
    return cursor_->eof();
}

bool keyed_file::damaged() const {
    return cursor_->isDamaged();
}

bool keyed_file::isFull() const {
    return isOpen() && file_->getLastRbn() == indexformat::kMaxBlockNumber;
}

int keyed_file::put(std::string_view key, const S_key_data* record, bool replace) {
    // A null record gives -1 before the cursor is touched.
    return resultCode(record && cursor_->put(key, *record, replace));
}

int keyed_file::remove() {
    return resultCode(cursor_->remove());
}

void keyed_file::invalidateBuffer() {
    file_->invalidate();
    // They are read from the blocks again.
    if (cursor_->keepsLeafHeads()) cursor_->keepLeafHeads(true);
}

void keyed_file::keepLeafHeads() {
    // Changes to a writable file can alter where its leaves begin, and the heads in memory would
    // no longer match.
    if (isOpen() && !file_->isWritable()) cursor_->keepLeafHeads(true);
}

int keyed_file::getFileType() const {
    return file_->header().fileType;
}

std::string_view keyed_file::key() const {
    return cursor_->key();
}
