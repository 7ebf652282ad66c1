#include "storage/packed/filesystem.h"

#include <algorithm>

#include "base/files/fullfilename.h"
#include "base/files/pathutils.h"
#include "base/util/ascii.h"
#include "base/util/numbers.h"
#include "storage/index/keyedfile.h"
#include "storage/text/filelinebuffer.h"

namespace {

constexpr int kIndexBuffers = 3;  // A lookup is one descent.
constexpr char kSizeSeparator = ';';
constexpr char kWildcard = '*';

std::string indexNameFor(std::string fileName) {
    removeExtension(fileName);
    return fileName + ".fsi";
}

bool isCompressed(std::string_view fileName, bool withoutExtension) {
    if (findFileBodyStart(fileName).find('.') == fileName.npos) return withoutExtension;
    return hasFileExtension(fileName, "bof");
}

std::string_view nameOf(std::string_view key) {
    return key.substr(0, key.find(kSizeSeparator));
}

bool isPositioned(const keyed_file& index) {
    return index.actState == keyed_file::kPositioned;
}

bool step(keyed_file& index) {
    return isPositioned(index) && index.get(true, SEARCH_NEXT) == 0 && isPositioned(index);
}

bool toFirstKey(keyed_file& index) {
    return index.reset() == 0 && isPositioned(index);
}

bool toKeyNotBelow(keyed_file& index, std::string_view key) {
    return index.find(key, SEARCH_GE) == 0 && isPositioned(index);
}

bool matchesListing(std::string_view name, std::string_view pattern) {
    const bool openStart = pattern.starts_with(kWildcard);
    if (openStart) pattern.remove_prefix(1);
    const bool openEnd = pattern.ends_with(kWildcard);
    if (openEnd) pattern.remove_suffix(1);
    if (openStart || pattern.empty()) return name.find(pattern) != name.npos;
    return openEnd ? name.starts_with(pattern) : name == pattern;
}

}  // namespace

C_FileSystem::C_FileSystem() = default;
C_FileSystem::~C_FileSystem() = default;

bool C_FileSystem::openContainer(const std::string& path, bool compressed) {
    const std::size_t delimiter = path.find_last_of("/\\");
    folder_ = delimiter == path.npos ? path : path.substr(0, delimiter + 1);
    return container_.open(path, compressed);
}

bool C_FileSystem::Mount(const std::string& dataFileName, const std::string& indexFileName,
                         bool compressed) {
    Unmount();
    auto index = std::make_unique<keyed_file>();
    if (index->open(getCorrectFileName(indexFileName), FILE_READ, kIndexBuffers) != 0 ||
        !openContainer(dataFileName, compressed))
        return false;
    index_ = std::move(index);
    return true;
}

bool C_FileSystem::MountSequential(const std::string& dataFileName, const std::string& listFileName,
                                   bool compressed) {
    Unmount();
    C_FileLineBuffer lines;
    if (!lines.Open(getCorrectFileName(listFileName)) || !openContainer(dataFileName, compressed))
        return false;
    for (; !lines.End(); lines.NextLine()) {
        std::string_view line = lines.line();
        const std::size_t colon = line.find(':');
        const std::optional<std::int32_t> start = takeInt(line);
        const std::optional<std::int32_t> size = takeInt(line);
        if (colon != line.npos && start && size)
            list_.push_back({std::string(lines.line().substr(colon + 1)), *start, *size});
    }
    return true;
}

bool C_FileSystem::mount(const std::string& fileName, bool compressed) {
    return Mount(fileName, indexNameFor(fileName), isCompressed(fileName, compressed));
}

bool C_FileSystem::MountSequential(const std::string& fileName) {
    return MountSequential(fileName, indexNameFor(fileName), isCompressed(fileName, true));
}

bool C_FileSystem::Unmount() {
    container_ = {};
    index_.reset();
    list_.clear();
    nextListed_ = 0;
    select({});
    return true;
}

bool C_FileSystem::FindFile(std::string_view name) {
    // With the separator, so that the search passes longer names: "A.B;3" sorts before "A;2".
    const std::string keyStart = ascii::uppered(name) + kSizeSeparator;
    return index_ && toKeyNotBelow(*index_, keyStart) && index_->key().starts_with(keyStart) &&
           selectIndexed();
}

bool C_FileSystem::FindFile(std::string_view pattern, bool fromStart) {
    if (!index_) return false;
    const bool bySuffix = pattern.empty() || pattern.starts_with(kWildcard);
    const std::string text =
        pattern.empty() ? "" : ascii::uppered(pattern.substr(bySuffix ? 1 : 0, pattern.size() - 1));

    bool more = !fromStart ? step(*index_)
                : bySuffix ? toFirstKey(*index_)
                           : toKeyNotBelow(*index_, text);
    for (; more; more = step(*index_)) {
        const std::string_view name = nameOf(index_->key());
        if ((bySuffix ? name.ends_with(text) : name.starts_with(text)) && selectIndexed())
            return true;
    }
    return false;
}

bool C_FileSystem::findFirst() {
    nextListed_ = 0;
    return index_ ? toFirstKey(*index_) && selectIndexed() : selectListed();
}

bool C_FileSystem::findNext() {
    return index_ ? step(*index_) && selectIndexed() : selectListed();
}

std::vector<std::string> C_FileSystem::getFileNames(std::string_view pattern) {
    const std::string upperPattern = ascii::uppered(pattern);
    std::vector<std::string> names;
    for (bool more = index_ && toFirstKey(*index_); more; more = step(*index_)) {
        std::string name = ascii::uppered(nameOf(index_->key()));
        if (matchesListing(name, upperPattern)) names.push_back(std::move(name));
    }
    return names;
}

int C_FileSystem::filesCnt() const {
    return mounted() && !index_ ? static_cast<int>(list_.size()) : -1;
}

std::int64_t C_FileSystem::FileSize() const {
    return current_.size >= 0 && current_.size <= container_.size() ? current_.size : 0;
}

std::int64_t C_FileSystem::Read(void* buffer, std::int64_t count) {
    if (!mounted() || FileSize() != current_.size) return -1;
    const std::int64_t read = container_.readAt(current_.start + delivered_, buffer,
                                                std::min(count, current_.size - delivered_));
    if (read > 0) delivered_ += read;
    return read;
}

bool C_FileSystem::select(Member member) {
    current_ = std::move(member);
    delivered_ = 0;
    return true;
}

bool C_FileSystem::selectIndexed() {
    const std::string_view key = index_->key();
    const std::string_view name = nameOf(key);
    if (name.size() == key.size()) return false;
    return select(
        {std::string(name), index_->actKeyData->value, leadingInt(key.substr(name.size() + 1))});
}

bool C_FileSystem::selectListed() {
    return nextListed_ < list_.size() && select(list_[nextListed_++]);
}
