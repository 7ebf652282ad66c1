// The books' data files, and the handles of the compressed ones.

#include <algorithm>

#include "bookdb/registry/lexdescription.h"

// Makes the book current on the way, which the callers below that pass an id do as well.
S_DataFile* C_LexDescription::FindDataFile(std::uint32_t entryPoint, int id) {
    return PositionToLexicon(id) ? FindDataFile(entryPoint, Lexicon()) : nullptr;
}

S_DataFile* C_LexDescription::FindDataFile(std::uint32_t entryPoint, Book& book) {
    // The first match in list order wins. The result points into the book's own list and must not
    // outlive it.
    const auto found = std::ranges::find_if(
        book.dataFiles, [entryPoint](const S_DataFile& file) { return file.holds(entryPoint); });
    return found == book.dataFiles.end() ? nullptr : &*found;
}

int C_LexDescription::getSpecialDataType(std::uint32_t entryPoint, int id) {
    const S_DataFile* file = FindDataFile(entryPoint, id);
    // Zero means either that no file holds the entry point or that the file has no special type.
    return file ? file->specialType : 0;
}

bool C_LexDescription::isInvisibleInHierarchy(std::uint32_t entryPoint, int id) {
    const S_DataFile* file = FindDataFile(entryPoint, id);
    return file && (file->flags & S_DataFile::kInvisible);
}

// Changes its argument: "*ABC" becomes "ABC" and gives true, and a second call on the same string
// gives false. A caller that needs the mark later must put it back.
bool C_LexDescription::isCompressedFileSystem(std::string& name) {
    if (!name.starts_with('*')) return false;
    name.erase(0, 1);
    return true;
}

S_DataFile* C_LexDescription::FindCompressedDataFile(int handle) const {
    for (const auto& book : books_) {
        for (S_DataFile& file : book->dataFiles) {
            // The handle alone is not enough, since closeForGood leaves the number in a file that
            // has no open object any more.
            if (file.compressedFile && file.handle == handle) return &file;
        }
    }
    return nullptr;
}

int C_LexDescription::OpenCompressedFile(S_DataFile* file) {
    // A file that has met a damaged page reads nothing more, so it starts afresh.
    if (!file->isDamaged() && cftmpopen(file->compressedFile)) {
        ++file->openCount;
        return file->handle;
    }

    file->compressedFile = cfopen(getExistingFileName(file->name), "r");
    file->openCount = file->compressedFile ? 1 : 0;
    if (!file->compressedFile) return -1;
    // Opened afresh, the file keeps its number: reading a damaged book again and again must not
    // use up the numbers, of which there are only 65535.
    if (file->handle == 0) file->handle = kFirstCompressedHandle + nextCompressedHandle_++;
    return file->handle;
}

int C_LexDescription::ReadCompressedFile(int handle, void* buffer, std::size_t size) {
    const S_DataFile* file = FindCompressedDataFile(handle);
    if (!file) return -1;
    const std::size_t count = cfread(buffer, 1, size, file->compressedFile.get());
    // Damage is reported only when nothing was read. Bytes that came before it are still delivered
    // with their count, and 0 from an undamaged file is no error.
    return count == 0 && file->isDamaged() ? -1 : static_cast<int>(count);
}

int C_LexDescription::WriteCompressedFile(int handle, const void* bytes, std::size_t size) {
    const S_DataFile* file = FindCompressedDataFile(handle);
    return file ? static_cast<int>(cfwrite(bytes, 1, size, file->compressedFile.get())) : -1;
}

int C_LexDescription::SeekCompressedFile(int handle, std::int64_t offset, int origin) {
    const S_DataFile* file = FindCompressedDataFile(handle);
    return file ? cfseek(file->compressedFile.get(), offset, origin) : -1;
}

int C_LexDescription::CloseCompressedFile(int handle) {
    S_DataFile* file = FindCompressedDataFile(handle);
    if (!file || file->openCount == 0) return -1;
    // Only the last close reaches cftmpclose, and even then the object stays, so that
    // OpenCompressedFile can revive it with cftmpopen.
    return --file->openCount == 0 ? cftmpclose(file->compressedFile.get()) : 0;
}

// Objects, counts and handles all stay in place, unlike in closeForGood.
void C_LexDescription::closeCompressedFiles() {
    releaseDataFile();
    for (const auto& book : books_) {
        for (const S_DataFile& file : book->dataFiles) {
            if (file.compressedFile) cftmpclose(file.compressedFile.get());
        }
    }
}

// Used before the file is deleted. The handle is kept, so a later opening would get the same
// number again.
void C_LexDescription::closeForGood(S_DataFile& file) {
    releaseDataFile();
    file.compressedFile.reset();
    file.openCount = 0;
    file.claimedEnd.reset();
}
