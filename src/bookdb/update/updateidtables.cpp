#include "bookdb/update/updateidtables.h"

#include "base/strings/stdstringutils.h"
#include "base/util/ascii.h"
#include "bookdb/update/updateinfo.h"
#include "objects/core/hgobject.h"
#include "objects/core/objectptr.h"

namespace {

template <class Table, class Key>
auto lookUp(const Table& table, const Key& key) {
    const auto found = table.find(key);
    return found == table.end() ? std::nullopt : std::optional(found->second.value);
}

bool fillIdsArray(const UpdateIdTables::Lists& lists, const ObjectPtr& object,
                  std::vector<std::string>& ids) {
    if (!object) return false;
    const auto list = lookUp(lists, std::string_view(object->sgmlId()));
    if (!list) return false;

    std::vector<std::string> words;
    splitIntoFields(ascii::trimmed(*list), " ", words);
    for (std::string& word : words) {
        if (!word.empty()) ids.push_back(std::move(word));
    }
    return true;
}

}  // namespace

UpdateIdTables& UpdateIdTables::instance() {
    static UpdateIdTables tables;
    return tables;
}

void UpdateIdTables::forget(std::string_view book) {
    const auto isFromBook = [book](const auto& item) {
        return ascii::equalsIgnoringCase(item.second.book, book);
    };
    std::erase_if(entryPoints, isFromBook);
    std::erase_if(ids, isFromBook);
    std::erase_if(webLinks, isFromBook);
    std::erase_if(visualNets, isFromBook);
}

std::optional<std::string> UpdateInfo::sgmlIdForEntryPoint(std::uint32_t entryPoint) {
    return lookUp(UpdateIdTables::instance().ids, entryPoint);
}

std::optional<std::string> UpdateInfo::sgmlIdForOldEntryPoint(std::uint32_t entryPoint) {
    return sgmlIdForEntryPoint(entryPoint);
}

std::optional<std::uint32_t> UpdateInfo::entryPointForSgmlId(std::string_view id) {
    return lookUp(UpdateIdTables::instance().entryPoints, id);
}

std::optional<std::uint32_t> UpdateInfo::oldEntryPointForSgmlId(std::string_view id) {
    return entryPointForSgmlId(id);
}

bool UpdateInfo::getWebLinks(const ObjectPtr& object, std::vector<std::string>& ids) {
    return fillIdsArray(UpdateIdTables::instance().webLinks, object, ids);
}

bool UpdateInfo::getVisualNet(const ObjectPtr& object, std::vector<std::string>& ids) {
    return fillIdsArray(UpdateIdTables::instance().visualNets, object, ids);
}
