// Reading the text of a link (docs/formats/links.md).

#include <span>

#include "base/encoding/bookcode.h"
#include "base/hooks/databasefactory.h"
#include "base/hooks/messagefactory.h"
#include "base/strings/stdstringutils.h"
#include "base/util/ascii.h"
#include "base/util/numbers.h"
#include "bookdb/meta/entrymetainfos.h"
#include "bookdb/meta/entrypointmapper.h"
#include "facade/databasesearchinterface.h"
#include "objects/core/hgconst.h"

namespace {

using namespace HgConst;
using Text = std::string_view;

// Counted in bytes, without the delimiter that follows.
constexpr std::size_t kMaxBookName = 8;

struct Code {
    char letter;
    Text name;
};

// The letter behind "M" in a link. Several letters may stand for the same kind, but no letter
// occurs twice, so the order does not matter.
constexpr Code kMediaKinds[] = {
    {'A', rsCalendar},    {'B', rsImage},     {'D', rsTourStation}, {'F', rsMovie},
    {'I', rsQuellentext}, {'K', rsMap},       {'L', rsLiterature},  {'Q', rsQuellentext},
    {'S', rsSound},       {'T', rsTable},     {'U', rsKuriosa},     {'V', rsQTVR},
    {'W', rsWeb},         {'Z', rsTimeEntry},
};
// A second letter that narrows a picture down. It may be absent, and the general kind then stays.
constexpr Code kPictureKinds[] = {
    {'A', rsAktivfoto}, {'B', rsImage}, {'H', rsHistoryMap}, {'K', rsThemeMap}};
constexpr Code kFilmKinds[] = {
    {'A', rsAnimation},         {'B', rsFamilyTree},   {'H', rsHearMovie},
    {'I', rsInteraktivitaeten}, {'K', rsAnimatedMaps}, {'L', rsCountryPuzzle},
    {'M', rsMusicActive},       {'O', rsSportActive},  {'P', rsPanorama},
    {'S', rsStadtrundgaenge},   {'V', rsMovie},
};
constexpr Code kSoundCategories[] = {{'E', rsRede},   {'H', rsHymne},      {'M', rsMusik},
                                     {'R', rsLesung}, {'S', rsSaeugetier}, {'V', rsVogel}};

/// Looks at whole characters: neither an escaped delimiter nor a trail byte is one.
std::size_t findDelimiter(Text text, Text delimiters) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Steps over the next byte too, so a ';' behind '@' or as a trail byte goes unnoticed. In
        // "a@;b;" the answer is 4, not 2.
        if (text[i] == '@' || bookcode::isLead(text[i])) {
            ++i;
        } else if (delimiters.find(text[i]) != Text::npos) {
            return i;
        }
    }
    return Text::npos;
}

Text withoutBrace(Text text) {
    // Cuts the last byte whatever it is, so callers that must have a closing brace test for it
    // themselves. An empty text stays empty.
    return text.substr(0, text.empty() ? 0 : text.size() - 1);
}

// Leaves the text as it was when the prefix does not fit, so callers can try one prefix after
// another.
bool skip(Text& text, Text prefix) {
    if (!text.starts_with(prefix)) return false;
    text.remove_prefix(prefix.size());
    return true;
}

/// What stands before the next ';', behind which `text` moves. Empty when there is none.
std::optional<Text> takeField(Text& text) {
    const std::size_t end = findDelimiter(text, ";");
    if (end == Text::npos) return std::nullopt;
    const Text field = text.substr(0, end);
    text.remove_prefix(end + 1);
    return field;
}

/// False, changing nothing, unless the text begins with one of the letters.
bool takeCode(Text& text, std::span<const Code> codes, std::string& name) {
    for (const Code& code : codes) {
        if (!skip(text, {&code.letter, 1})) continue;
        name = code.name;
        return true;
    }
    return false;
}

/// Moves behind the next ';', else onto the closing brace.
bool skipMetaInfo(Text& text) {
    // From "12;Title}" the text moves on to "Title}", from "12}" to "}", which then reads as an
    // empty title.
    if (takeField(text)) return true;
    const std::size_t brace = findDelimiter(text, "}");
    if (brace != Text::npos) text.remove_prefix(brace);
    return brace != Text::npos;
}

/// Of "id:information;...".
Text getAdditionalInfo(Text text) {
    const std::size_t delimiter = findDelimiter(text, ":;");
    // The nearer delimiter decides: "12:7-9;Title}" and "12:7-9}" both give "7-9", while "12;a:b}"
    // gives nothing, since its colon belongs to a later field.
    if (delimiter == Text::npos || text[delimiter] != ':') return {};
    text.remove_prefix(delimiter + 1);
    const Text toTheEnd = withoutBrace(text);
    return takeField(text).value_or(toTheEnd);
}

/// An address may hold semicolons, and so may the title before it.
std::optional<Text> takeTitleOfAddress(Text& text) {
    // `npos` is the largest value, so the minimum is the earlier of the two, or the one that was
    // found.
    const std::size_t end = std::min(text.find(";http://"), text.find(";ftp://"));
    if (end == Text::npos) return std::nullopt;
    const Text title = text.substr(0, end);
    text.remove_prefix(end + 1);
    return title;
}

void refineKindByTitle(SearchInfo& link) {
    // Needs the title, so it must run after that has been read. The other kinds keep what their
    // letters said.
    if (link.kind != rsMovie && link.kind != rsInteraktivitaeten) return;
    if (databaseFactory()->isQTVRByTitle(link.title.c_str())) {
        link.kind = rsQTVR;
    } else if (databaseFactory()->isAnimaByTitle(link.title.c_str())) {
        link.kind = rsAnima;
    }
}

bool readTitle(Text text, SearchInfo& link) {
    std::optional<Text> title = link.kind == rsWeb ? takeTitleOfAddress(text) : std::nullopt;
    if (!title) title = takeField(text);
    // With no ';' left the rest must be the title up to the closing brace. A text that breaks off
    // earlier is refused.
    if (!title && !text.ends_with('}')) return false;

    link.title = title.value_or(withoutBrace(text));
    // Appended, not assigned: a category or digit that was stored before stays in front of the
    // rest.
    if (title) link.extra += withoutBrace(text);
    refineKindByTitle(link);
    return true;
}

void readEntryLink(Text text, SearchInfo& link) {
    // All three steps start from the same text, since the first two do not move it.
    // "12:7-9;Title}" gives the entry point for 12, the extra "7-9" and the title "Title".
    link.entryPoint = DatabaseSearchInterface::getEntryPoint(text);
    link.extra = getAdditionalInfo(text);
    if (takeField(text)) link.title = withoutBrace(text);
}

bool readFieldLink(Text text, SearchInfo& link) {
    const std::optional<Text> name = takeField(text);
    if (!name) return false;
    link.kind = rsField;
    link.extra = *name;
    // All that follows the first ';' is the search text, further semicolons included.
    link.searchText = withoutBrace(text);
    return true;
}

// Expects one digit, then ':' or ';'. "2;Title}" gives the extra "2" and the title "Title"; what
// stands between a ':' and the next ';' is skipped.
bool readOutlineMark(Text text, SearchInfo& link) {
    if (text.size() < 2 || !ascii::isDigit(text[0])) return false;
    if (text[1] != ':' && text[1] != ';') return false;
    link.kind = rsArrangement;
    link.extra = text[0];
    return takeField(text) && readTitle(text, link);
}

bool readMediaLink(Text text, SearchInfo& link) {
    if (!takeCode(text, kMediaKinds, link.kind)) return false;
    if (link.kind == rsImage) {
        // The result is ignored on purpose, since the second letter is optional: "B:" stays a
        // plain image, "BK:" becomes a theme map.
        takeCode(text, kPictureKinds, link.kind);
    } else if (link.kind == rsMovie) {
        takeCode(text, kFilmKinds, link.kind);
    } else if (link.kind == rsSound) {
        takeCode(text, kSoundCategories, link.extra);
    }

    // A colon announces an entry point, which must not be 0. Otherwise the next field is a name.
    if (skip(text, ":")) {
        link.entryPoint = DatabaseSearchInterface::getEntryPoint(text);
        return link.entryPoint != 0 && skipMetaInfo(text) && readTitle(text, link);
    }
    const std::optional<Text> name = takeField(text);
    // An empty name must not wipe out the sound category that may already be in the extra text.
    if (name && !name->empty()) link.extra = *name;
    return name && readTitle(text, link);
}

bool readBacklink(Text text, SearchInfo& link) {
    if (!skip(text, "B:")) return false;
    link.kind = rsBacklink;
    link.entryPoint = DatabaseSearchInterface::getEntryPoint(text);
    link.extra = getAdditionalInfo(text);
    // The title follows the id and its information, both of which were read above without moving
    // the text.
    return skipMetaInfo(text) && readTitle(text, link);
}

// Chooses the reader by the letter behind the book's dot. An unknown letter is logged with the
// whole link; a failure inside one of the readers is passed on without a log line.
bool readKind(Text text, Text wholeLink, SearchInfo& link) {
    if (skip(text, "F")) return readFieldLink(text, link);
    if (skip(text, "G")) return readOutlineMark(text, link);
    if (skip(text, "M")) return readMediaLink(text, link);
    if (skip(text, "Q")) return readBacklink(text, link);

    messageFactory()->logError(
        "DatabaseSearchInterface::analyzeSearchInfo parsing error in %s at .%c\n",
        std::string(wholeLink).c_str(), text.empty() ? ' ' : text.front());
    return false;
}

bool readPlainLink(Text text, SearchInfo& link) {
    // Filled in before the brace is checked. The caller discards the link when the answer is
    // false.
    link.searchText = withoutBrace(text);
    return text.ends_with('}');
}

// Reads "label;book" and then what the next character announces: '.' a kind, ':' an entry point,
// else a text to search. Without any ';' the whole is a plain link.
bool readStructuredLink(Text text, Text wholeLink, SearchInfo& link) {
    const std::optional<Text> label = takeField(text);
    if (!label) return readPlainLink(text, link);

    const std::size_t bookLength = findDelimiter(text, ":;.}");
    // Also catches a missing delimiter, because `npos` is larger than any length.
    if (bookLength > kMaxBookName) return false;
    link.book = text.substr(0, bookLength);
    text.remove_prefix(bookLength);

    if (skip(text, ".")) return readKind(text, wholeLink, link);
    if (skip(text, ":")) {
        readEntryLink(text, link);
    } else {
        // "word;AB1;other}" searches for "other", while "word;AB1;}" and "word;AB1}" fall back on
        // the label "word".
        const bool hasOwnText = skip(text, ";") && !text.starts_with('}');
        link.searchText = hasOwnText ? withoutBrace(text) : *label;
    }
    return true;
}

// Answers 0 where nothing is mapped, and the caller then reads the id as a number.
std::uint32_t mappedEntryPoint(const std::string& id) {
    const EntryPointMapper* mapper = entryPointMapper();
    if (!mapper || !mapper->oldEntryPointsNeedMapping()) return 0;
    if (const std::uint32_t entryPoint = mapper->oldEntryPointForSgmlId(id)) return entryPoint;

    std::string nestHead;
    EntryMetaInfos* meta = entryMetaInfos();
    // An id unknown to the mapper gets a second chance through the head of its nest, which may
    // have an old entry point.
    return meta && meta->getNestKopfId(id, nestHead) ? mapper->oldEntryPointForSgmlId(nestHead) : 0;
}

}  // namespace

std::optional<SearchInfo> DatabaseSearchInterface::analyzeSearchInfo(std::string_view text) {
    if (text.empty()) return std::nullopt;

    SearchInfo link;
    // The two openings differ only in the case of the letter. The capital one may carry a book, a
    // kind or an entry point, the small one a search text alone.
    if (Text body = text; skip(body, "\\S{")) {
        if (!readStructuredLink(body, text, link)) return std::nullopt;
    } else if (skip(body, "\\s{")) {
        if (!readPlainLink(body, link)) return std::nullopt;
    } else {
        // The prefix is optional. Any other text that is not empty becomes the search text as it
        // stands, so this branch cannot fail.
        skip(body, "@S");
        link.searchText = body;
    }
    return link;
}

std::uint32_t DatabaseSearchInterface::getEntryPoint(std::string_view text) {
    const std::string id = getSgmlId(text);
    if (id.empty()) return 0;
    const std::uint32_t mapped = mappedEntryPoint(id);
    // The mapping goes first because a book with old entry points would otherwise be searched with
    // the wrong number. The result 0 stands for no entry point throughout the callers.
    return mapped != 0 ? mapped : static_cast<std::uint32_t>(leadingInt(id));
}
