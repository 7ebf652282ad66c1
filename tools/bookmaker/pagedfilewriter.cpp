/*
 * Writes a whole string through the paged file layer; the scramble code is set before any data,
 * and a failed close counts as failure too.
 */
#include "bookmaker/pagedfilewriter.h"

#include "storage/paged/cfile.h"

namespace bookmaker {

bool writePagedFile(const std::string& name, std::string_view bytes, std::uint32_t scrambleCode) {
    CFilePtr file = cfopen(name, "w");
    if (!file) return false;
    cfSetEncryption(file.get(), scrambleCode);
    return cfwrite(bytes.data(), 1, bytes.size(), file.get()) == bytes.size() &&
           cfclose(std::move(file)) == 0;
}

}  // namespace bookmaker
