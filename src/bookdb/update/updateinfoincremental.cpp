#include "bookdb/update/updateinfoincremental.h"

#include "base/util/ascii.h"
#include "base/util/numbers.h"
#include "bookdb/update/updateidtables.h"
#include "bookdb/update/updatelines.h"

namespace {

constexpr std::string_view kMarkedTitleTag = "F{_UE}";

/// "id:list".
void readIdList(std::string_view body, const std::string& book, UpdateIdTables::Lists& lists) {
    const std::size_t colon = body.find(':');
    if (colon == std::string_view::npos) return;
    lists[std::string(body.substr(0, colon))] = {std::string(body.substr(colon + 1)), book};
}

}  // namespace

UpdateInfoIncremental::UpdateInfoIncremental(C_FileLineBuffer& lines, std::string_view bookName)
    : bookName_(bookName) {
    UpdateIdTables::instance().forget(bookName_);
    readLines(lines);
    indexNodes();
}

std::uint32_t UpdateInfoIncremental::getSmallestPhysicalEntrpt(
    std::uint32_t physicalEntryPoint) const {
    if (!isUpdateEntryPoint(physicalEntryPoint)) return physicalEntryPoint;
    const std::uint32_t origin = mapped(newToOldPhysical_, physicalEntryPoint);
    return isUpdateEntryPoint(origin) ? physicalEntryPoint : origin;
}

bool UpdateInfoIncremental::isUpdatedEntry(std::uint32_t entryPoint) const {
    return isUpdateEntryPoint(entryPoint) || UpdateInfo::isUpdatedEntry(entryPoint);
}

bool UpdateInfoIncremental::isEntryPointDeleted(std::uint32_t entryPoint) const {
    return UpdateInfo::isEntryPointDeleted(entryPoint) || oldToNewPhysical_.contains(entryPoint);
}

void UpdateInfoIncremental::readLine(std::string_view line) {
    using updatelines::body;
    if (const auto move = updatelines::change(line, "PHYS-CHG:")) {
        const auto [from, to] = *move;
        newToOldPhysical_[to] = from;
        oldToNewPhysical_[from] = to;
        if (to != 0) widenSpan(to);
    } else if (UpdateInfoNode* node = readEntryLine(line)) {
        node->hasMarkedTitle = line.find(kMarkedTitleTag, line.find("<<")) != line.npos;
        if (node->physicalEntryPoint != 0) widenSpan(node->physicalEntryPoint);
    } else if (const auto id = body(line, "SGML-ID:")) {
        readSgmlId(*id);
    } else if (const auto links = body(line, "WEBLINKS:")) {
        readIdList(*links, bookName_, UpdateIdTables::instance().webLinks);
    } else if (const auto net = body(line, "VISUALNET:")) {
        readIdList(*net, bookName_, UpdateIdTables::instance().visualNets);
    } else if (auto text = body(line, "DELETED:")) {
        if (const auto entryPoint = takeInt(*text)) deleted_.insert(*entryPoint);
    }
}

void UpdateInfoIncremental::readSgmlId(std::string_view body) {
    body = ascii::trimmedLeft(body);
    const std::string id(body.substr(0, body.find_first_of(" \t")));
    body.remove_prefix(id.size());
    const std::optional<std::uint32_t> entryPoint = takeInt(body);
    if (!entryPoint) return;

    // An id that comes again has a newer text.
    if (const auto earlier = entryPointForSgmlId(id)) deleted_.insert(*earlier);
    UpdateIdTables& tables = UpdateIdTables::instance();
    tables.entryPoints[id] = {*entryPoint, bookName_};
    tables.ids[*entryPoint] = {id, bookName_};
}
