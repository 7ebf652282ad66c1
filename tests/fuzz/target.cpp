/*
 * Lists the fuzz targets by name and holds the small helpers that they share. Some inputs stand
 * for two things, which joined puts together and halvesOf takes apart again.
 */
#include "fuzz/target.h"

#include <stdexcept>

#include "support/locations.h"
#include "support/sandbox.h"

namespace fuzz {

std::span<const NamedTarget> allTargets() {
    // Static, because the returned span only points to the table. A name also serves as the
    // target's folder of finds and has to be unique.
    static constexpr NamedTarget kTargets[] = {
        {"pages", makePagesTarget},         {"index", makeIndexTarget},
        {"hierarchy", makeHierarchyTarget}, {"book", makeBookTarget},
        {"update", makeUpdateTarget},       {"query", makeQueryTarget},
        {"markup", makeMarkupTarget},       {"archive", makeArchiveTarget},
        {"install", makeInstallTarget},     {"backup", makeBackupTarget},
        {"picture", makePictureTarget},     {"booklist", makeBookListTarget},
        {"media", makeMediaTarget},         {"tables", makeTablesTarget},
        {"language", makeLanguageTarget},   {"user", makeUserFilesTarget},
    };
    return kTargets;
}

void require(bool holds, const char* promise) {
    if (!holds) throw std::logic_error(std::string("broken promise: ") + promise);
}

// Splits at the first separator, so a first half must not contain one. Both halves are views and
// live no longer than the input.
Halves halvesOf(std::string_view input) {
    const std::size_t at = input.find(kSeparator);
    if (at == input.npos) return {input, {}};
    return {input.substr(0, at), input.substr(at + kSeparator.size())};
}

std::string joined(std::string_view first, std::string_view second) {
    return std::string(first).append(kSeparator).append(second);
}

std::string sampleFile(std::string_view name) {
    return support::readFile(support::buildPath("samples/library/data/").append(name));
}

}  // namespace fuzz
