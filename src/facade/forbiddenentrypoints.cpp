/*
 * Answers whether an entry point is on a text list of numbers, which is read into a set on first
 * use and kept until forget drops it.
 */
#include "facade/forbiddenentrypoints.h"

#include <optional>
#include <unordered_set>

#include "base/files/wholefile.h"
#include "base/hooks/zmdcdsfactory.h"
#include "base/util/numbers.h"
#include "storage/files/datafilenames.h"

namespace {

using EntryPoints = std::unordered_set<std::uint32_t>;

/// A longer line counts as several.
constexpr std::size_t kMaxLineLength = 99;

EntryPoints readList() {
    const char* name =
        zmdCDsFactory()->isVX44Version() ? "vx_tarnel_forbidden.txt" : "linux_forbidden.txt";
    const std::string file =
        readWholeFile(GetFullReadFileName(name, {}, "data"), kTextFileLimit).value_or("");

    EntryPoints entryPoints;
    for (std::string_view rest = file; !rest.empty();) {
        std::string_view line = rest.substr(0, kMaxLineLength);
        // The line keeps its newline, so that even an empty one moves the loop on; 250 characters
        // without a newline are taken as 99, 99 and 52.
        if (const std::size_t end = line.find('\n'); end != line.npos)
            line = line.substr(0, end + 1);
        rest.remove_prefix(line.size());
        if (const auto number = takeInt(line)) entryPoints.insert(*number);
    }
    return entryPoints;
}

std::optional<EntryPoints>& list() {
    static std::optional<EntryPoints> entryPoints;
    return entryPoints;
}

}  // namespace

bool ForbiddenEntrypoints::isForbiddenEntryPoint(std::uint32_t entryPoint) {
    // An empty set still counts as read, so a missing file is not looked for again at the next
    // call.
    if (!list()) list() = readList();
    return !list()->empty() && list()->contains(entryPoint);
}

void ForbiddenEntrypoints::forget() {
    list().reset();
}
