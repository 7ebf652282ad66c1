/*
 * Turns a composed update into loose files in a folder or into one archive to download. The
 * archive takes the longer way: the loose files go into a scratch folder, are read back and packed
 * into a container there, and the container's three files become the archive's members. Each step
 * runs only if the one before it succeeded.
 */
#include "bookmaker/book/updatewriter.h"

#include <filesystem>

#include "base/files/wholefile.h"
#include "base/strings/printf.h"
#include "base/util/ascii.h"
#include "bookmaker/book/bookfolder.h"
#include "bookmaker/book/bookindexes.h"
#include "bookmaker/book/bookwriter.h"
#include "bookmaker/book/recoding.h"
#include "bookmaker/packwriters.h"
#include "bookmaker/pagedfilewriter.h"

namespace bookmaker {
namespace {

std::string description(const ComposedUpdate& update) {
    std::string moves, entries;
    // A hidden entry point is written as a change to itself, with the same number on both sides.
    for (const std::uint32_t hidden : update.hiddenEntryPoints)
        moves += formatted("PHYS-CHG:%u %u\n", hidden, hidden);

    for (const UpdatedEntry& entry : update.entries) {
        const std::string place =
            formatted("<<%s>> %u %u", toBookEncoding(entry.source.title).c_str(),
                      entry.virtualEntryPoint, entry.entryPoint);
        // Zero means that the entry replaces nothing. Otherwise it gives two lines: entry point
        // 500 in place of 120 adds "PHYS-CHG:120 500" to the moves and an ENTRY-CHG line that ends
        // in 120.
        if (entry.replacedEntryPoint == 0) {
            entries += "NEW:" + place + '\n';
        } else {
            moves += formatted("PHYS-CHG:%u %u\n", entry.replacedEntryPoint, entry.entryPoint);
            entries += formatted("ENTRY-CHG:%s %u\n", place.c_str(), entry.replacedEntryPoint);
        }
    }
    return "$INFO:" + update.date + '\n' + moves + entries;
}

/// `scratch` is an empty folder.
bool writePackageThrough(const ComposedUpdate& update, const std::string& path,
                         const std::string& scratch) {
    if (!writeInstalledUpdate(update, scratch)) return false;
    // Read before the container is written to the same folder, or the container's own files would
    // be among those it packs.
    const auto files = readFolder(scratch);
    const std::string container = update.book.name + 'U';
    if (!files || !writePackedFileSystem(scratch + '/' + container + ".bof", *files)) return false;

    std::vector<Member> members;
    for (const char* extension : {".bof", ".idx", ".fsi"}) {
        auto bytes = readWholeFile(scratch + '/' + container + extension, kLargeFileLimit);
        if (!bytes) return false;
        members.push_back({container + extension, std::move(*bytes)});
    }
    return writeUpdateArchive(path, members, update.date);
}

}  // namespace

bool writeInstalledUpdate(const ComposedUpdate& update, const std::string& folder) {
    BookIndexes indexes(update.book);
    std::string text;
    // A copy, since the added field must not get into the caller's update.
    for (ComposedEntry entry : update.entries) {
        entry.source.fields.emplace_back("UPDATE;");
        indexes.add(entry);
        text += entry.markup;
    }
    const std::string basePath = folder + '/' + ascii::lowered(update.book.name) + "_upd";
    std::string ignored;
    return indexes.write(basePath, ignored) && writePagedFile(basePath + ".bof", text) &&
           replaceWholeFile(basePath + ".upd", description(update));
}

bool writeUpdatePackage(const ComposedUpdate& update, const std::string& path) {
    const std::string scratch = path + ".parts";
    std::error_code error;
    // Needed for more than tidiness: `create_directories` returns false for a folder that already
    // exists, so one left by an interrupted run would make this call fail.
    std::filesystem::remove_all(scratch, error);
    const bool isWritten = std::filesystem::create_directories(scratch, error) &&
                           writePackageThrough(update, path, scratch);
    std::filesystem::remove_all(scratch, error);
    return isWritten;
}

}  // namespace bookmaker
