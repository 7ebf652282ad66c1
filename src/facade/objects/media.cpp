/*
 * Reads file names, sizes, links and station lists out of the markup of media entries and tours by
 * searching for fixed marks. The parsers move a view forward through the text, so the string
 * behind it must stay alive in a local variable meanwhile. Ids found in links are resolved through
 * the SGML id lookups. `getFirstAssignedDocument` builds on the rest: it enters tours first and
 * then follows a link from the media text back to an entry.
 */
#include "facade/objects/media.h"

#include "base/strings/printf.h"
#include "base/strings/stdstringutils.h"
#include "base/util/numbers.h"
#include "bookdb/meta/entrypointmapper.h"
#include "facade/objects/attributes.h"
#include "facade/objects/entrytext.h"
#include "facade/objects/lookups.h"
#include "objects/core/hgconst.h"

namespace {

constexpr std::string_view kFileMark = "@C%File=";
// This is also the beginning of the marks with a percent sign, so a match needs a further look at
// the next character.
constexpr std::string_view kOlderFileMark = "@C";
constexpr std::string_view kSizeMark = "@C%Size=";
constexpr std::size_t kLongestSizeLine = 100;
constexpr std::string_view kEssayMark = "@C%Type=Bildessay";

constexpr std::string_view kStationLink = "\\S{;.MD:";
constexpr std::string_view kTourLink = "\\S{;.QB:";
constexpr std::string_view kBacklink = "\\S{;:";
constexpr std::string_view kBacklinkOfTour = ";:";

/// False, changing nothing, when the text lacks the mark.
bool moveBehind(std::string_view& text, std::string_view mark) {
    const std::size_t at = text.find(mark);
    // The view now starts behind the first mark, so repeated calls step through all of them: with
    // the mark "S=", "xS=1S=2" becomes "1S=2" and then "2".
    if (at != text.npos) text.remove_prefix(at + mark.size());
    return at != text.npos;
}

ObjectPtr objectNamedAtStartOf(std::string_view text) {
    return getObjFromSGMLId(substrUntilCharacter(text, ';'));
}

bool namesFile(const ObjectPtr& object, std::string_view subType, std::string_view extension) {
    std::string text;
    // The subtype is tested first, so the text is fetched only for objects of the right kind. The
    // extension may stand anywhere in the text.
    return objectSubType(object) == subType && getText(object, text) &&
           findCaseInsensitive(text, extension) != text.npos;
}

/// A line of the newer form counts at once; of the older ones, the last.
std::string fileLineOf(std::string_view text) {
    std::vector<std::string> lines;
    splitIntoFields(text, "\n", lines);

    std::string name;
    for (std::string_view line : lines) {
        if (moveBehind(line, kFileMark)) return std::string(line);
        // The failed search above left the line whole. Lines such as "@C%Size=" are excluded here
        // by their percent sign.
        if (moveBehind(line, kOlderFileMark) && !line.starts_with('%')) {
            // A later line of the older form replaces the name even if it has no dot, and then the
            // name is empty again.
            name = line.find('.') != line.npos ? line : "";
        }
    }
    return name;
}

/// The empty handle when tours are each other's first stations.
ObjectPtr enterTours(ObjectPtr object) {
    ObjectList entered;
    // Stations can be tours themselves, so this descends until an object has no known first
    // station. A picture essay, or a tour whose first link is unknown, is therefore returned
    // itself.
    for (ObjectPtr station; getFirstTourStation(object, station); object = station) {
        if (entered.indexOf(object) >= 0) return {};
        entered.addTail(object);
    }
    return object;
}

bool linksBackTo(std::string_view mediaText, const ObjectPtr& entry) {
    if (!entry) return false;
    std::string id;
    // An entry without an SGML id is linked by its entry point in nine decimal digits: 1234 is
    // searched as "S{;:000001234;".
    if (!getSGMLIdFromEntryPoint(objectID(entry), id)) id = formatted("%09d", objectID(entry));
    // The closing semicolon keeps an id from matching a longer one that begins with it.
    return mediaText.find("S{;:" + id + ';') != mediaText.npos;
}

}  // namespace

bool isQuellentextWithSound(const ObjectPtr& object) {
    return namesFile(object, HgConst::rsQuellentext, ".mov");
}

bool isWavSound(const ObjectPtr& object) {
    return namesFile(object, HgConst::rsSound, ".adp");
}

std::string objectMediafilename(const ObjectPtr& object, std::string& information) {
    const ObjectPtr target = objectTarget(object);
    if (objectSubType(target) == HgConst::rsTimeEntry) return {};

    const std::string name = fileLineOf(objectText(target));
    // "film.mov;abc" yields the name "film.mov" and the information "abc". Without a semicolon
    // `information` keeps its old value, and the whole name is returned.
    const std::size_t semicolon = name.find(';');
    if (semicolon != name.npos) information = name.substr(semicolon + 1);
    return name.substr(0, semicolon);
}

bool objectMediaSizeInfo(const ObjectPtr& object, int& width, int& height) {
    width = height = 0;
    const std::string text = objectText(object);
    std::string_view numbers = text;
    if (!moveBehind(numbers, kSizeMark)) return false;
    // The mark's 8 characters count towards the limit of 100, so at most 92 characters behind it
    // are searched for numbers.
    numbers = numbers.substr(0, kLongestSizeLine - kSizeMark.size());

    width = takeInt(numbers).value_or(0);
    const std::optional<std::int32_t> second = takeInt(numbers);
    height = second.value_or(0);
    return second.has_value();
}

int getBacklinkEntrpt(const ObjectPtr& media, std::string_view text, std::size_t& position) {
    const bool isTour = objectSubType(media) == HgConst::rsTour;
    // The start is limited to the text's length, since `substr` throws beyond it.
    std::string_view rest = text.substr(std::min(position, text.size()));
    if (!moveBehind(rest, isTour ? kBacklinkOfTour : kBacklink)) return -1;
    // The position is now that of the id, so the next call finds the next link: in "ab\S{;:x1;" it
    // moves from 0 to 7. It stays unchanged when no link is left.
    position = text.size() - rest.size();

    const EntryPointMapper* mapper = entryPointMapper();
    if (!mapper) return 0;
    return static_cast<int>(
        mapper->entryPointForSgmlId(substrUntilCharacter(rest, isTour ? '}' : ';')));
}

int getTourStations(const ObjectPtr& tour, ObjectList& stations) {
    const std::string text = objectText(tour);
    stations.free();
    for (std::string_view rest = text; moveBehind(rest, kStationLink);) {
        // Unknown stations are skipped, so an index into the list can be lower than the place of
        // the link in the text.
        if (ObjectPtr station = objectNamedAtStartOf(rest)) stations.addTail(std::move(station));
    }
    return stations.count();
}

int getTourInfo(ObjectPtr object, ObjectPtr& tour, ObjectList& stations, int& index) {
    index = 0;
    // `object` is a copy, so a caller may pass the same handle as `object` and `tour`, although
    // `tour` is cleared before the object is read.
    tour = ObjectPtr();
    stations.free();
    const std::string kind = objectSubType(object);
    if (kind != HgConst::rsTour && kind != HgConst::rsTourStation) return 0;
    const std::string text = objectText(object);
    if (text.empty()) return 0;

    std::string_view rest = text;
    // A text without a link to a tour is taken for the tour itself, and `index` stays 0.
    if (!moveBehind(rest, kTourLink)) {
        tour = object;
        return getTourStations(tour, stations);
    }

    tour = objectNamedAtStartOf(rest);
    const std::string source = objectSrc(object);
    // A handle with a source stands for another object, and it is that object which can be found
    // among the stations.
    const ObjectPtr station = source.empty() ? object : getObjFromIDString(source);
    getTourStations(tour, stations);
    for (int i = 0; i < stations.count(); ++i) {
        // The search goes on after a match, so the last place wins. An index of 0 can also mean
        // that the station is not in the list.
        if (stations[i] == station) index = i;
    }
    return stations.count();
}

bool getFirstTourStation(const ObjectPtr& tour, ObjectPtr& station) {
    if (objectSubType(tour) != HgConst::rsTour) return false;
    const std::string text = objectText(tour);
    std::string_view rest = text;
    if (text.find(kEssayMark) != text.npos || !moveBehind(rest, kStationLink)) return false;

    // The output is overwritten even when the id is unknown, in which case it becomes empty and
    // the answer is false.
    station = objectNamedAtStartOf(rest);
    return !objectNull(station);
}

ObjectPtr getFirstAssignedDocument(ObjectPtr object, ObjectPtr candidate, ObjectPtr& document,
                                   ObjectPtr& media) {
    object = enterTours(std::move(object));
    document = object;
    media = ObjectPtr();

    if (objectIsMap(object)) {
        media = object;
        // The map goes to `media` and the candidate to `document`, so callers must read these and
        // not the empty return value.
        document = candidate;
        return {};
    }
    if (!objectIsTextDocument(object) || objectMimeType(object) != "MediaText") return object;

    const std::string text = objectText(object);
    // The candidate is preferred even if the text links to other entries before it.
    if (linksBackTo(text, candidate)) {
        document = candidate;
    } else {
        std::size_t position = 0;
        const int entryPoint = getBacklinkEntrpt(object, text, position);
        // Without a link, or with an unknown id, the media text remains its own document and
        // `media` stays empty.
        if (entryPoint <= 0) return object;
        document = getObjFromID(entryPoint, objectBookname(object));
    }
    media = object;
    return document;
}
