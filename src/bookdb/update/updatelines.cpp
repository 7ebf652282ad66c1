#include "bookdb/update/updatelines.h"

#include <algorithm>

#include "base/hooks/databasefactory.h"
#include "base/util/numbers.h"
#include "bookdb/update/updateinfo.h"
#include "storage/text/filelinebuffer.h"

namespace {

constexpr std::string_view kTitleStart = "<<";
constexpr std::string_view kTitleEnd = ">>";

std::vector<std::int32_t> leadingNumbers(std::string_view text) {
    std::vector<std::int32_t> numbers;
    while (const auto number = takeInt(text, kDetectBase))
        numbers.push_back(*number);
    return numbers;
}

}  // namespace

std::optional<std::string_view> updatelines::body(std::string_view line, std::string_view prefix) {
    if (!line.starts_with(prefix)) return std::nullopt;
    return line.substr(prefix.size());
}

std::optional<std::pair<std::uint32_t, std::uint32_t>> updatelines::change(
    std::string_view line, std::string_view prefix) {
    const auto numbers = leadingNumbers(body(line, prefix).value_or(""));
    if (numbers.size() < 2) return std::nullopt;
    return std::pair<std::uint32_t, std::uint32_t>(numbers[0], numbers[1]);
}

void UpdateInfo::readLines(C_FileLineBuffer& lines) {
    bool hasContent = false;
    for (lines.FirstLine(); !lines.End(); lines.NextLine()) {
        if (const auto text = updatelines::body(lines.line(), "$INFO:")) {
            statistics_.emplace_back(*text);
        } else if (!lines.line().starts_with('$')) {
            hasContent = true;
            readLine(lines.line());
        }
    }
    // An update that brings nothing has no date either.
    if (!hasContent) statistics_.clear();
}

UpdateInfoNode* UpdateInfo::readEntryLine(std::string_view line) {
    const bool isChange = line.starts_with("ENTRY-CHG:");
    if (!isChange && !line.starts_with("NEW:")) return nullptr;

    const std::size_t start = line.find(kTitleStart);
    const std::size_t end = line.find(kTitleEnd, start);
    if (end == std::string_view::npos) return nullptr;
    const auto numbers = leadingNumbers(line.substr(end + kTitleEnd.size()));
    if (numbers.size() < (isChange ? 3 : 2)) return nullptr;

    UpdateInfoNode& node = unindexedNodes_.emplace_back();
    node.title = line.substr(0, end).substr(start + kTitleStart.size());
    node.virtualEntryPoint = numbers[0];
    node.physicalEntryPoint = numbers[1];
    lastPhysical_ = std::max(lastPhysical_, node.physicalEntryPoint);
    updated_.insert(node.virtualEntryPoint);
    if (isChange || node.physicalEntryPoint != 0) updated_.insert(node.physicalEntryPoint);

    if (isChange) {
        node.kind = UpdateInfoNode::Kind::ChangedEntry;
        node.replacedEntryPoint = std::max(numbers[2], 0);
        changed_.insert({node.virtualEntryPoint, node.physicalEntryPoint});
    } else if (numbers.size() >= 5 && databaseFactory()->supportQR7MXDatabaseFeatures()) {
        const ZMDUpdateInfo subject{.theme = numbers[2], .person = numbers[3], .media = numbers[4]};
        additionalInfos_.emplace(node.virtualEntryPoint, subject);
        additionalInfos_.emplace(node.physicalEntryPoint, subject);
    }
    return &node;
}

void UpdateInfo::indexNodes() {
    for (const auto& [from, to] : oldToNewPhysical_) {
        if (to != 0) formerPhysical_.emplace(to, from);
    }
    nodes_ = UpdateNodeTable(std::move(unindexedNodes_), [this](std::uint32_t entryPoint) {
        return getSmallestPhysicalEntrpt(entryPoint);
    });
}

void UpdateInfo::widenSpan(std::uint32_t physicalEntryPoint) {
    smallestPhysical_ = std::min(smallestPhysical_, physicalEntryPoint);
    largestPhysical_ = std::max(largestPhysical_, physicalEntryPoint);
}
