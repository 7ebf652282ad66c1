/*
 * Joins an update's files to the installed ones, using up to three names for a member: its own, a
 * saved one and a merged one. The caller first has saveOldUpdateFiles move the installed files
 * aside, then unpacks the new ones under the plain names and calls mergeUpdateFiles. Each merge is
 * written under its third name and renamed over the new file only when all merges have been
 * written. The saved files stay until the last rename, so restoreOldUpdateFiles can undo a failure
 * at any step before.
 */
#include "bookdb/update/install/updatemerge.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>

#include "base/files/creationmask.h"
#include "base/files/pathutils.h"
#include "base/files/wholefile.h"
#include "base/strings/stdstringutils.h"
#include "bookdb/update/install/stagedfiles.h"
#include "bookdb/update/install/updatepaths.h"
#include "storage/index/createindex.h"
#include "storage/paged/cfile.h"

namespace updates {
namespace {

constexpr char kSaved[] = ".saved";
constexpr char kMerged[] = ".merged";
constexpr std::size_t kPieceSize = 4096;

using Merge = bool (*)(const std::string& old, const std::string& update,
                       const std::string& merged);

// The first entry found anywhere in the name wins, whatever the case, so book.fi1 is merged as an
// index just as book.fi is.
constexpr struct {
    const char* namePart;
    Merge merge;
} kMerges[] = {{".fi", mergeIndex},
               {".ki", mergeIndex},
               {".bof", mergeCompressedFile},
               {".idx", mergeTextFile},
               {".upd", mergeTextFile}};

// Null means that the member is not merged: the new file stays as unpacked and the saved one is
// deleted in the end.
Merge mergeFor(const std::string& member) {
    for (const auto& [namePart, merge] : kMerges) {
        if (findCaseInsensitive(member, namePart) != member.npos) return merge;
    }
    return nullptr;
}

/// Such a member is written by the merge of its compressed file.
bool isPageIndex(const std::string& member, const Members& members) {
    // With book.bof among the members book.idx is a page index; without it, book.idx is merged as
    // text.
    return hasFileExtension(member, "idx") &&
           std::ranges::any_of(members, [&member](const std::string& other) {
               return pathsAreEqual(other, withExtension(member, "bof"));
           });
}

std::string pathOf(const std::string& member, const std::string& folder,
                   std::string_view postfix = {}) {
    return updatesPath(tmpFileName(member, postfix), {}, folder);
}

bool appendPages(const std::string& path, CFILE* target) {
    const CFilePtr source = cfopen(path, "r");
    if (!source) return false;
    char piece[kPieceSize];
    while (const std::size_t count = cfread(piece, 1, sizeof piece, source.get())) {
        if (cfwrite(piece, 1, count, target) != count) return false;
    }
    // A count of zero ends the loop both at the end of the file and after a read error; only this
    // tells them apart.
    return !cferror(source.get());
}

bool writeMergedFiles(const Members& members, const std::string& folder) {
    return std::ranges::all_of(members, [&](const std::string& member) {
        const Merge merge = mergeFor(member);
        return !merge || isPageIndex(member, members) ||
               merge(pathOf(member, folder, kSaved), pathOf(member, folder),
                     pathOf(member, folder, kMerged));
    });
}

bool adoptMergedFiles(const Members& members, const std::string& folder) {
    return std::ranges::all_of(members, [&](const std::string& member) {
        // Page indexes are not passed over here as they are in writeMergedFiles: theirs was
        // written along with the compressed file and must replace the new one with it, or the two
        // would not match.
        if (!mergeFor(member)) return true;
        const std::string merged = pathOf(member, folder, kMerged);
        // Done before the rename, so that the file has its permissions when it appears under its
        // final name.
        openToAllReaders(merged, kInstalledPermissions);
        return std::rename(merged.c_str(), pathOf(member, folder).c_str()) == 0;
    });
}

void deleteCopies(const Members& members, const std::string& folder, std::string_view postfix) {
    for (const std::string& member : members)
        unlink(pathOf(member, folder, postfix).c_str());
}

}  // namespace

bool saveOldUpdateFiles(const Members& members, const std::string& folder) {
    Renames renames;
    for (const std::string& member : members) {
        // If the second of three members is missing, the early return makes Renames move the first
        // one back, and the third is never touched.
        if (!renames.rename(pathOf(member, folder), pathOf(member, folder, kSaved))) return false;
    }
    renames.keep();
    return true;
}

void restoreOldUpdateFiles(const Members& members, const std::string& folder) {
    // A member without a saved copy keeps the file it has, as its rename fails and that is
    // ignored.
    for (const std::string& member : members)
        std::rename(pathOf(member, folder, kSaved).c_str(), pathOf(member, folder).c_str());
}

bool mergeUpdateFiles(const Members& members, const std::string& folder) {
    const bool merged = writeMergedFiles(members, folder) && adoptMergedFiles(members, folder);
    // After a failure some members may already have been replaced by their merges; the saved
    // copies are kept for the caller to put back over them.
    deleteCopies(members, folder, merged ? kSaved : kMerged);
    return merged;
}

bool mergeIndex(const std::string& old, const std::string& update, const std::string& merged) {
    return CreateIndex::mergeIndexes(old, update, merged);
}

bool mergeCompressedFile(const std::string& old, const std::string& update,
                         const std::string& merged) {
    CFilePtr target = cfopen(merged, "w");
    // The close counts as well, since data may be written only then. It must be the last operand,
    // because it takes the pointer that the others use.
    return target && appendPages(old, target.get()) && appendPages(update, target.get()) &&
           cfclose(std::move(target)) == 0;
}

bool mergeTextFile(const std::string& old, const std::string& update, const std::string& merged) {
    const std::optional<std::string> first = readWholeFile(old, kTableFileLimit);
    const std::optional<std::string> second = readWholeFile(update, kTableFileLimit);
    // The old text comes first and nothing is put between the two; lines that are in both appear
    // twice.
    return first && second && replaceWholeFile(merged, *first + *second);
}

}  // namespace updates
