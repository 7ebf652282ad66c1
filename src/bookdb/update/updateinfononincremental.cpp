#include "bookdb/update/updateinfononincremental.h"

#include <algorithm>

#include "bookdb/update/updatelines.h"
#include "storage/hierarchy/specialtitles.h"

UpdateInfoNonIncremental::UpdateInfoNonIncremental(C_FileLineBuffer& lines) {
    readLines(lines);
    shortenChainsOfMoves();
    indexNodes();
}

std::uint32_t UpdateInfoNonIncremental::getSmallestPhysicalEntrpt(
    std::uint32_t physicalEntryPoint) const {
    return mapped(newToOldPhysical_, physicalEntryPoint);
}

void UpdateInfoNonIncremental::readLine(std::string_view line) {
    if (const auto change = updatelines::change(line, "VIRT-CHG:")) {
        formerToUpdatedVirtual_.emplace(change->first, change->second);
        updatedToFormerVirtual_.emplace(change->second, change->first);
    } else if (const auto move = updatelines::change(line, "PHYS-CHG:")) {
        moveText(move->first, move->second);
    } else if (UpdateInfoNode* node = readEntryLine(line)) {
        node->hasMarkedTitle = node->title.find(kCopiedEntryMarker) != std::string::npos;
        if (node->replacedEntryPoint != 0) replaced_.insert(node->replacedEntryPoint);
        widenSpan(node->physicalEntryPoint);
    }
}

void UpdateInfoNonIncremental::moveText(std::uint32_t from, std::uint32_t to) {
    deleted_.insert(from);
    oldToNewPhysical_.emplace(from, to);
    if (to != 0) newToOldPhysical_.emplace(to, from);
    lastPhysical_ = std::max(lastPhysical_, to);
}

void UpdateInfoNonIncremental::shortenChainsOfMoves() {
    // In ascending order, the chain behind a lower place is already a single step.
    for (auto& [place, origin] : newToOldPhysical_) {
        origin = std::min(origin, mapped(newToOldPhysical_, origin));
    }
}
