// The headings of an entry as anchors.

#include "base/encoding/bookcode.h"
#include "base/util/ascii.h"
#include "base/util/numbers.h"
#include "facade/databasesearchinterface.h"
#include "facade/objects/attributes.h"
#include "facade/objects/transientanchors.h"
#include "objects/anchors/kelvolink.h"
#include "objects/core/hgconst.h"
#include "objects/core/objectfactory.h"
#include "personal/annotations/anchorutils.h"
#include "protocol/localdatabaseprot.h"
#include "protocol/records/recordtext.h"

namespace {

constexpr std::string_view kGroupStart = "\\S{";
constexpr std::string_view kOutlineMark = ";.G";

/// The group that the text begins with, through its closing brace or to the end.
std::string_view leadingGroup(std::string_view text) {
    // Starting behind `\S{` takes for granted that the text begins with it; the only caller cuts
    // the text at a match.
    for (std::size_t at = kGroupStart.size(); at < text.size(); ++at) {
        const char c = text[at];
        if (c == '}') return text.substr(0, at + 1);
        // The byte after an escape or a lead byte is skipped, so a brace there, as in "@}", does
        // not close the group.
        if (c == '@' || c == '\\' || bookcode::isLead(c)) ++at;
    }
    return text;
}

/// From the range behind the level's digit, as in ";.G1:120-185". Empty without one.
std::string positionOf(std::string_view group) {
    const std::size_t mark = group.find(kOutlineMark);
    // One more than the mark's length steps over a level of one digit: in "\S{;.G1:120-185}" the
    // mark is at 3 and the colon at 7. With two digits no colon is found there, and the position
    // stays empty.
    const std::size_t colon = mark + kOutlineMark.size() + 1;
    if (mark == group.npos || colon >= group.size() || group[colon] != ':') return {};

    std::string_view range = group.substr(colon + 1);
    const std::optional<int> start = takeInt(range);
    // -1 stands for no end, so "120" alone gives a position of one number, and "120-185" one of
    // two, parted by a space.
    int end = -1;
    if (start && range.starts_with('-')) {
        range.remove_prefix(1);
        end = takeInt(range).value_or(-1);
    }
    const std::string position = hexId(start.value_or(-1));
    return end < 0 ? position : position + ' ' + hexId(end);
}

}  // namespace

ObjectList AnchorUtils::getGliederung(TextRef markup, const ObjectPtr& entry) {
    ObjectList headings;
    std::string_view rest = markup;
    for (std::size_t start; (start = rest.find(kGroupStart)) != rest.npos;) {
        const std::string_view group = leadingGroup(rest.substr(start));
        // The whole group is dropped, so the search goes on behind its brace and nothing inside it
        // is taken for another heading. An unclosed group reaches to the end of the markup and
        // ends the loop.
        rest.remove_prefix(start + group.size());
        if (group.find(kOutlineMark) == group.npos) continue;
        if (ObjectPtr heading = createGliederungAnchor(group, entry))
            headings.addTail(std::move(heading));
    }
    return headings;
}

ObjectPtr AnchorUtils::createGliederungAnchor(std::string_view group, const ObjectPtr& entry) {
    const std::optional<SearchInfo> info = DatabaseSearchInterface::analyzeSearchInfo(group);
    // A null entry or a group that cannot be analysed gives the empty handle, which
    // `getGliederung` leaves out of its list.
    if (!entry || !info) return {};

    Object record;
    if (const std::string position = positionOf(group); !position.empty())
        appendLine(record, "Position=", position);
    record.append(kTransientAnchorLines).append("IsOnlyInfoAnchor=1\n");
    appendLine(record, "SubType=", info->kind);
    appendLine(record, rsSrcEq, entry->IDString());
    appendLine(record, "TAnchor=", "Src");
    if (!info->title.empty()) appendLine(record, "DestTitle=", info->title);
    if (!info->extra.empty()) appendLine(record, "DestInfo=", info->extra);

    ObjectPtr heading = makeObject(record, LocalDatabaseProt::GetProtocol());
    if (auto* link = heading.as<KelvoLink>())
        link->setRealAnchorTitle(info->title.empty() ? "???" : info->title);
    return heading;
}

int AnchorUtils::gliederungIndent(const ObjectPtr& object) {
    if (objectSubType(object) != HgConst::rsArrangement) return 0;
    const std::string level = objectDestInfo(object);
    // The level is the number that DestInfo begins with; if it is empty or begins with anything
    // but a digit, the answer is 0.
    return !level.empty() && ascii::isDigit(level.front()) ? leadingInt(level) : 0;
}
