/*
 * Fills a blob from memory or from a file, replacing the former bytes.
 */
#include "base/memory/blob.h"

#include "base/files/wholefile.h"

void Blob::cloneData(const unsigned char* data, unsigned size) {
    if (data) cloneData({reinterpret_cast<const char*>(data), size});
}

void Blob::cloneData(std::string_view bytes) {
    if (!bytes.empty()) bytes_ = std::string(bytes);
}

std::unique_ptr<Blob> Blob::newInstance() const {
    // Makes a plain `Blob`, so a derived class must override this to yield its own type.
    return std::make_unique<Blob>();
}

bool Blob::load(const char* path) {
    if (!path) return false;
    const FileDescriptor file = FileDescriptor::open(path);
    if (!file) return false;
    bytes_ = file.readToEnd(kLargeFileLimit);
    return isValid();
}
