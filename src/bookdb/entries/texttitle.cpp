/*
 * Builds an entry's title from the first bytes of its text. One view of the text is consumed from
 * front to back: first the marker, then the title up to its closing code, and the media lines are
 * looked for in what is left. An escape pair is taken whole, so its second byte is not mistaken
 * for a character or the start of a code.
 */
#include "bookdb/entries/texttitle.h"

#include <algorithm>
#include <optional>

#include "base/encoding/bookcode.h"
#include "base/hooks/databasefactory.h"
#include "base/strings/printf.h"
#include "bookdb/registry/bookfiles.h"

namespace {

constexpr std::size_t kMarkerLength = 2;
constexpr std::size_t kMaxTypeName = 100;
constexpr std::size_t kMaxFileName = 20;

// The special types that have subtypes.
constexpr int kMovingMedia = 1003;
constexpr int kSounds = 1004;
constexpr int kPictures = 1005;

constexpr int kMusicSubtype = 3;
constexpr int kAnimaSubtype = 666;

constexpr struct {
    int type;
    std::string_view name;
    int number;
} kSubtypes[] = {
    {kSounds, "Vogelstimme", 1},
    {kSounds, "Hymne", 2},
    {kSounds, "Lesung", 4},
    {kSounds, "Rede", 5},
    {kSounds, "Saeugetier", 6},
    {kPictures, "Aktivfoto", 1},
    {kPictures, "ThematischeKarte", 2},
    {kPictures, "HistorischeKarte", 3},
    {kMovingMedia, "Interaktivitaet", 1},
    {kMovingMedia, "AnimKarte", 2},
    {kMovingMedia, "Animation", 3},
    {kMovingMedia, "Hoerfilm", 4},
    {kMovingMedia, "Panorama", 5},
    {kMovingMedia, "Stadtrundgang", 6},
    {kMovingMedia, "MusikAktiv", 7},
    {kMovingMedia, "SportAktiv", 8},
    {kMovingMedia, "LaenderPuzzle", 9},
    {kMovingMedia, "Stammbaum", 10},
};

/// Takes a character, or an escape pair, off the text.
std::string_view takeUnit(std::string_view& text) {
    // Needs a text that is not empty. At the very end a pair can be cut short, so a lone '@' comes
    // back as one character, which takeTitle counts as an end.
    const bool isPair = text.front() == '@' || bookcode::isLead(text.front());
    const std::string_view unit = text.substr(0, isPair ? 2 : 1);
    text.remove_prefix(unit.size());
    return unit;
}

std::string takeTitle(std::string_view& text) {
    std::string title;
    while (!text.empty()) {
        const std::string_view unit = takeUnit(text);
        // The closing code is consumed too. "@1" is not among the ends and stays in the title:
        // "@1Haus@0" gives "@1Haus".
        if (unit == "@" || unit == "@0" || unit == "@2" || unit == "@3" || unit == "@4") break;
        title += unit == "\r" || unit == "\n" ? " " : unit;
    }
    return title;
}

/// What the "@C" lines of a media entry say.
struct Medium {
    explicit Medium(std::string_view text) {
        while (!text.empty() && !(typeName && fileName)) {
            // The line is read but not taken off, so the scan goes on inside it. Until both values
            // are known, a later line replaces what an earlier one set.
            if (takeUnit(text) == "@C") readLine(text.substr(0, text.find('\n')));
        }
    }

    void readLine(std::string_view line) {
        constexpr std::string_view kTypeKey = "%Type=";
        constexpr std::string_view kFileKey = "%File=";
        if (line.starts_with(kTypeKey)) typeName = line.substr(kTypeKey.size(), kMaxTypeName);
        if (line.starts_with(kFileKey)) setFile(line.substr(kFileKey.size()));
        if (!line.starts_with('%')) setFile(line);
    }

    void setFile(std::string_view name) {
        // Without a ';' or '.' the search gives npos and the limit of 20 decides. "hymne07.mp3"
        // becomes "hymne07".
        fileName = name.substr(0, std::min(name.find_first_of(";."), kMaxFileName));
    }

    int subtype(int type) const {
        // Asked before the table, so the factory's answer outweighs the type name.
        if (type == kMovingMedia &&
            databaseFactory()->isAnimaByFileName(fileName.value_or("").c_str()))
            return kAnimaSubtype;
        for (const auto& known : kSubtypes) {
            if (known.type == type && known.name == typeName) return known.number;
        }
        // Also reached without a type name, since an empty optional equals no name in the table.
        // Sounds then get 3, the number that the table leaves out.
        return type == kSounds ? kMusicSubtype : 0;
    }

    std::optional<std::string> typeName;
    std::optional<std::string> fileName;
};

}  // namespace

std::string titleFromText(std::string_view text, std::uint32_t entryPoint, const S_DataFile& file) {
    text.remove_prefix(std::min(kMarkerLength, text.size()));
    std::string title = takeTitle(text);
    if (file.recordType != kSpecialData) return title;

    const int type = file.specialType != 0 ? file.specialType : kSpecialData;
    // Entry point 4711 of type 1004 with the type name "Hymne" adds " $$$$ -1 4711 1004 2". Entry
    // points from 0x80000000 on are printed as negative numbers.
    title += formatted(" $$$$ -1 %i %i", static_cast<int>(entryPoint), type);
    if (type == kMovingMedia || type == kSounds || type == kPictures)
        title += formatted(" %i", Medium(text).subtype(type));
    return title;
}
