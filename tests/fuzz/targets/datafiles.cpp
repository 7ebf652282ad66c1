// The smaller files of the data folder: the book list, the media containers, the tables that go
// with a book and the language rules.

#include <algorithm>

#include "base/util/byteorder.h"
#include "bookdb/atlas/maplist.h"
#include "bookdb/highleveldatabase.h"
#include "bookdb/meta/entrypointmapper.h"
#include "bookdb/meta/mediaindex.h"
#include "bookmaker/packwriters.h"
#include "bookmaker/tablewriters.h"
#include "config/options/optionssearch.h"
#include "facade/forbiddenentrypoints.h"
#include "facade/objects/attributes.h"
#include "facade/query/queryobject.h"
#include "facade/sorting/objectlistsorter.h"
#include "fuzz/library.h"
#include "fuzz/target.h"
#include "objects/core/objectfactory.h"
#include "protocol/localdatabaseprot.h"
#include "search/language/phonem.h"
#include "search/language/suffix.h"
#include "storage/packed/filesystem.h"
#include "support/locations.h"
#include "support/sandbox.h"

namespace fuzz {
namespace {

using support::readFile;
using support::sandboxPath;
using support::writeFile;

/// Of each list; more would only make a run slower.
constexpr int kLookedAt = 4;

/// One of several kinds of file, named by the input's first byte.
struct Kind {
    // Compared with the input's first byte, so the letters within one array of kinds must differ;
    // with duplicates the first would win.
    char letter;
    std::string path;
};

// Splits the input into the kind that its first byte names and the bytes after it: "L6 kelvo.ld"
// gives the kind 'L' and "6 kelvo.ld". Nothing comes back for an empty input or an unknown letter,
// and the callers then return before they touch a file. The result points into both arguments, so
// it must not outlive either of them.
std::optional<std::pair<const Kind*, std::string_view>> kindOf(std::span<const Kind> kinds,
                                                               std::string_view input) {
    if (input.empty()) return std::nullopt;
    const auto found = std::ranges::find(kinds, input.front(), &Kind::letter);
    if (found == kinds.end()) return std::nullopt;
    // An input of the letter alone leaves an empty rest, which is a valid case: the file is then
    // written empty.
    return std::pair(&*found, input.substr(1));
}

/// Writes the input over the file of its kind for the time that this lives.
class Replaced {
public:
    // The old bytes are read in the initializer list, so they are in memory before the body
    // overwrites the file.
    Replaced(const std::string& path, std::string_view bytes)
        : path_(path),
          sound_(support::exists(path) ? std::optional(readFile(path)) : std::nullopt) {
        writeFile(path_, bytes);
    }
    // Puts the old bytes back, or removes the file if there was none. Readers of the file must
    // therefore be done with it before this object goes out of scope.
    ~Replaced() {
        if (sound_)
            writeFile(path_, *sound_);
        else
            std::remove(path_.c_str());
    }
    // A copy would restore the same file a second time, perhaps over something written in between.
    Replaced(const Replaced&) = delete;
    Replaced& operator=(const Replaced&) = delete;

private:
    std::string path_;
    // Without a value the file did not exist; an empty string means that it existed and was empty.
    // The destructor treats the two differently.
    std::optional<std::string> sound_;
};

// Joins the values as 32-bit numbers, low byte first, without a count or separator: {1, 2} becomes
// the eight bytes 01 00 00 00 02 00 00 00. A table that needs a count has to pass it as a value of
// its own.
std::string numbers(std::initializer_list<std::uint32_t> values) {
    std::string bytes;
    for (const std::uint32_t value : values)
        appendLittle32(bytes, value);
    return bytes;
}

/// The entries of a book that a search for everything finds, as the hit list has them.
ObjectPtr searchAll(std::string_view book) {
    COptionsSearch options;
    options.setSearchRange(kRangeCurrentBook);
    options.setCurrentBook(book);
    return QueryObject::query("*", options, true, false, false, false);
}

/// The installed books, which the engine starts with.
class BookListTarget : public Target {
public:
    // The state to go back to is taken before the first run changes anything.
    BookListTarget() { library_.remember(); }

    std::vector<std::string> seeds() override {
        const std::string sample = sampleFile("all_ld.ml");
        // Beside the sample there are lists with added lines, with several pairs on one line
        // divided by blanks or a tab, with the number 30 twice, and with 0 and 65535 as numbers.
        // The last seed goes to the older place and names a folder by its full path.
        return {"L" + sample, "L6 kelvo.ld\n" + sample + "10 userbk0.LD\n1 x\n",
                "L30 wb.ld 31 lex.ld\t32 wbfremd.ld 30 wb.ld\n0 net/\n65535 none.ld\n",
                "O" + sample + "12 userbk2.LD\n0 " + sandboxPath("app/net") + "\n"};
    }

    void run(std::string_view input) override {
        const auto chosen = kindOf(kKinds, input);
        if (!chosen) return;
        const auto [kind, bytes] = *chosen;
        // As long as the current list is there, the older one would be written but not used.
        if (kind->letter == 'O') std::remove(Library::dataPath("all_ld.ml").c_str());
        writeFile(kind->path, bytes);
        start();
        // Comes after start(), which has released the object model by then. No Replaced is used in
        // this target, so undoing the change rests on this call.
        library_.restore();
    }

private:
    // The list, and that of the older layout, which a missing list is made from.
    const Kind kKinds[2] = {{'L', Library::dataPath("all_ld.ml")},
                            {'O', sandboxPath("app/all_ld.ml")}};

    // Asking for the root object brings the engine up with the list just written. If no root comes
    // back, the books are skipped, but the object model is released either way.
    static void start() {
        const ObjectPtr root = makeObjectById("hglocal://all_ld.ml");
        if (root) {
            root->myChildren();
            HighLevelDataBase& books = *HighLevelDataBase::current();
            books.getBookCount();
            // The names are kept as copies, so the loop below does not walk the book list while it
            // makes objects from those books.
            std::vector<std::string> names;
            for (const auto& book : books.books()) {
                if (names.size() < kLookedAt) names.push_back(book->shortName);
            }
            for (const std::string& name : names) {
                // An entry's id is its number, an at sign and the book's short name, so this asks
                // for entry 1 of each book.
                objectTitle(makeObjectById("0x00000001@" + name));
                LocalDatabaseProt::getUserBookRoot(name);
            }
            searchAll({});
            books.AddLexicon("33 more.ld");
        }
        releaseObjectModel();
    }

    Library library_;
};

/// A container of a book's pictures and sounds, or of the program's own files, and its index.
class MediaTarget : public Target {
public:
    MediaTarget() { library_.remember(); }

    std::vector<std::string> seeds() override {
        std::vector<std::string> seeds;
        // The letter goes in front of the file's bytes, the reverse of what kindOf() takes apart.
        for (const Kind& kind : kKinds)
            seeds.push_back(kind.letter + readFile(kind.path));
        // Writing made.fsd also leaves its index, made.fsi, which is read below. The members cover
        // a plain name, one within a folder, 300 bytes of content, and an empty name with empty
        // content.
        const std::string made = sandboxPath("made.fsd");
        require(bookmaker::writeFileSystem(made, {{"A.BMP", "BM"},
                                                  {"Bilder/b.jpg", "\xFF\xD8\xFF"},
                                                  {"C.WAV", std::string(300, 'w')},
                                                  {"", ""}}),
                "a container is written");
        seeds.push_back("I" + readFile(sandboxPath("made.fsi")));
        // The same index is given under both letters. In a run it then lies beside the sample
        // container of that letter, whose contents it was not made for.
        seeds.push_back("X" + readFile(sandboxPath("made.fsi")));
        return seeds;
    }

    void run(std::string_view input) override {
        const auto chosen = kindOf(kKinds, input);
        if (!chosen) return;
        // A run replaces one half of a pair, container or index; the other half stays as it was.
        const auto [kind, bytes] = *chosen;
        {
            // The inner block ends before restore() is called, so the sound file is back by then.
            // Both readers have let go of their containers when they return.
            const Replaced replaced(kind->path, bytes);
            if (kind->letter == 'D' || kind->letter == 'I')
                readBookMedia();
            else
                readProgramFiles();
        }
        library_.restore();
    }

private:
    const Kind kKinds[4] = {{'D', Library::dataPath("wbfremd_med.fsd")},
                            {'I', Library::dataPath("wbfremd_med.fsi")},
                            {'T', Library::dataPath("tvres.fsd")},
                            {'X', Library::dataPath("tvres.fsi")}};

    static std::vector<std::string> memberNames(C_FileSystem& container) {
        // These two names are asked for whatever the container holds, and the second leads out of
        // its folder. The loop's limit of kLookedAt + 2 counts them, so at most four names come
        // from the container itself.
        std::vector<std::string> names{"wabe.bmp", "../all_ld.ml"};
        for (bool more = container.findFirst(); more && names.size() < kLookedAt + 2;
             more = container.findNext())
            names.push_back(container.FileName());
        container.getFileNames("*A*");
        container.FindFile("B*", true);
        return names;
    }

    static void readBookMedia() {
        // Declared first and so destroyed last, after the book object and the container that are
        // used under it.
        const Engine engine;
        C_FileSystem container;
        container.Mount(Library::dataPath("wbfremd_med.fsd"), Library::dataPath("wbfremd_med.fsi"),
                        false);
        // The container mounted above only supplies the names. The contents are read through the
        // book, which is the way the program takes.
        const ObjectPtr book = makeObjectById("0x00000001@WBFREMD");
        for (const std::string& name : memberNames(container))
            LocalDatabaseProt::readFromFileSystem(book, name);
    }

    static void readProgramFiles() {
        LocalDatabaseProt::openApplicationFileSystem("tvres", false);
        // A container that could not be opened gives null here, and closing still follows.
        if (C_FileSystem* files = LocalDatabaseProt::applicationFileSystem()) {
            for (const std::string& name : memberNames(*files))
                LocalDatabaseProt::readFromFileSystem(name);
        }
        LocalDatabaseProt::closeApplicationFileSystem();
    }

    Library library_;
};

/// The tables beside a book: its alphabetical order, its media index, the table of entry points,
/// the atlas and its icons, and the entries that the edition hides.
class TablesTarget : public Target {
public:
    TablesTarget() { library_.remember(); }

    // Each seed is a letter and a table that fits its kind. The 'A' table ends in two stray bytes,
    // 22 in all, so its length is no multiple of four. The byte literals that are joined on hold
    // no zero byte, since a literal is appended only up to its first one. The 'H' text mixes
    // leading blanks, both line endings, words, an empty line and a line of 101 characters.
    std::vector<std::string> seeds() override {
        const std::string media = numbers({1, 2, 3});
        return {
            "A" + numbers({3, 1, 2, 7, 0x7FFFFFFF}) + "??",
            "M" + numbers({3, 1}) + std::string(20, '?') + media + "\x01\x07\xFF\x01\x0C\xFF" +
                numbers({1, 200, 5}),
            "M" + numbers({2, 0}) + numbers({1, 2}) + "\x07\x02\xFF\xFF" + numbers({1, 2}),
            "E" + bookmaker::encodeEntryPointTable(
                      {{1, "wb_1"}, {2, "wb_2"}, {0x10000000, "lex_1"}, {0xFFFFFFFF, "z"}}),
            "K"
            "world   0000-H 0 0 0 500 250 75 150 0 0 -180 180 -90 90 1000 500 0\n"
            "europe  0001-L 10 50 0 400 400 1000 1000 0 1 -20 40 30 70 800 800 0\n"
            "# no sheet\n"
            "middle  0003-L 10 50 0 400 400 4000 4000 0 2 0 20 45 55 800 800 0 3 100 300 700 "
            "300 400 790\n"
            "pacific 0005-P 185 0 0 400 400 1000 1000 0 1 170 200 -15 15 800 800 0\n",
            "C" + numbers({0, 8, 24, 24, 0x7FFFFFFF}),
            "H123\n  456\r\nword 5\n\n789 and 6\n" + std::string(99, '-') + "77\n1\n2\n",
        };
    }

    void run(std::string_view input) override {
        const auto chosen = kindOf(kKinds, input);
        if (!chosen) return;
        const auto [kind, bytes] = *chosen;
        // Lives until the function returns, so the table is replaced for the whole of the chosen
        // method.
        const Replaced replaced(kind->path, bytes);
        // There is a case for each letter in kKinds, and kindOf() lets no other letter through, so
        // no default is needed.
        switch (kind->letter) {
            case 'A': return sortHits();
            case 'M': return listMedia();
            case 'E': return mapEntryPoints();
            case 'K':
            // Both letters lead to the same method, as it loads the two files together: one holds
            // the input, the other is as the folder has it.
            case 'C': return findOnMaps(bytes);
            case 'H': return hide();
        }
    }

private:
    // The order counts: mapEntryPoints() uses index 2, findOnMaps() uses 3 and 4.
    const Kind kKinds[6] = {{'A', Library::dataPath("WB_alpha.dat")},
                            {'M', Library::dataPath("WB.mi")},
                            {'E', sandboxPath("ids")},
                            {'K', support::homePath(".tolvane/data/karten.dat")},
                            {'C', support::homePath(".tolvane/data/icons.idx")},
                            {'H', Library::dataPath("linux_forbidden.txt")}};

    // Sorts the hits of one search in two ways, each only if its sorter could be had. The query is
    // a plain pointer into the handle, which has to stay alive until the sorting is done.
    static void sortHits() {
        const Engine engine;
        const ObjectPtr handle = searchAll("WB");
        QueryObject* query = handle.as<QueryObject>();
        // Sorters are kept between calls. Forgetting them first makes this run read the replaced
        // table, and forgetting them at the end keeps its order from reaching the next run.
        ObjectListSorter::forgetSorters();
        ObjectListSorter* alphabetical = ObjectListSorter::alphabeticallyListSorter("WB");
        ObjectListSorter* thematic = ObjectListSorter::themeListSorter("WB");
        if (query && alphabetical)
            objectTitle(alphabetical->createAlphabeticallySortedObjectList(*query)[0]);
        if (query && thematic) thematic->createThematicallySortedObjectList(*query);
        ObjectListSorter::forgetSorters();
    }

    // Goes through the media twice, first directly in the index and then by a media search. The
    // search also runs when the index could not be loaded.
    static void listMedia() {
        const Engine engine;
        HighLevelDataBase& books = *HighLevelDataBase::current();
        // The database must stand on the book before its index is asked for.
        MediaIndex* index = books.PositionToLexicon("WB") ? books.getMediaIndex() : nullptr;
        if (index) {
            index->getMediaCount(~0u);
            int entry = index->getFirstMedia();
            // An entry of 0 ends the walk. The count ends it after four steps, even if the table
            // leads round in a circle.
            for (int count = 0; entry != 0 && count < kLookedAt; ++count) {
                index->getMediaType(entry);
                index->getCategorie(entry);
                index->findVirtualEntrpt(index->findPhyiscalEntrpt(entry));
                entry = index->getNextMedia();
            }
            index->setMediaTypeAndCategory(1 << 7, ";12;");
            // The walk starts anew, since the filter has just been changed.
            index->getFirstMedia();
            index->isValidMediaSearchResult(2);
        }
        COptionsSearch options;
        options.setCurrentBook("WB");
        options.setSearchMediaRanges(-1);
        const ObjectPtr handle = QueryObject::query("", options, false, true, false, false);
        if (QueryObject* query = handle.as<QueryObject>()) {
            query->doMediaSearch();
            if (ObjectListSorter* byType = ObjectListSorter::typeListSorter())
                byType->createTypeSortedObjectList(*query);
        }
        ObjectListSorter::forgetSorters();
    }

    // Looks ids and entry points up in both directions. The seed pairs 1 with "wb_1" and
    // 0xFFFFFFFF with "z", so some questions have an answer there, while 0 and the empty id are
    // not in it. The mapper takes its path directly, so no engine is started.
    void mapEntryPoints() const {
        const EntryPointMapper mapper(kKinds[2].path);
        for (const char* id : {"wb_1", "lex_1", "", "z", "\xFF"}) {
            mapper.entryPointForSgmlId(id);
            mapper.oldEntryPointForSgmlId(id);
        }
        for (const std::uint32_t entryPoint : {0u, 1u, 2u, 0x10000000u, 0xFFFFFFFFu}) {
            mapper.sgmlIdForEntryPoint(entryPoint);
            mapper.sgmlIdForOldEntryPoint(entryPoint);
            mapper.newEntryPointForOldEntryPoint(entryPoint);
            mapper.sgmlIdWithoutPrefixToOldEntryPoint(entryPoint);
        }
    }

    void findOnMaps(std::string_view bytes) const {
        MapList atlas;
        atlas.load(kKinds[3].path);
        // The points include the ends of the scale, -180 and 90, and a longitude of 190, which
        // lies past 180.
        for (const auto& [longitude, latitude] :
             {std::pair(0.0, 0.0), {10.0, 50.0}, {-180.0, 90.0}, {190.0, -15.0}})
            atlas.GetBestFit(kZoomFinest, longitude, latitude);
        atlas.loadIcons(kKinds[4].path);
        // Starts at -1, one below the first group.
        for (int group = -1; group < kLookedAt; ++group)
            atlas.getIcons(group);
        // The file's size serves as a group number far beyond the groups of a small table. The 'C'
        // seed has 20 bytes, so group 20 may give at most 24.
        require(atlas.getIcons(static_cast<int>(bytes.size())).size() <= bytes.size() + 4,
                "icons lie within their file");
    }

    // The list of hidden entries is kept between calls, so it is forgotten before the questions,
    // to have the replaced file read, and again afterwards. The seed contains 123 and 456.
    static void hide() {
        ForbiddenEntrypoints::forget();
        for (const std::uint32_t entryPoint : {0u, 1u, 123u, 456u, 0xFFFFFFFFu})
            ForbiddenEntrypoints::isForbiddenEntryPoint(entryPoint);
        ForbiddenEntrypoints::forget();
    }

    Library library_;
};

/// The phonetic rules and the inflection endings of a language, which a search reads when it first
/// needs them.
class LanguageTarget : public Target {
public:
    std::vector<std::string> seeds() override {
        std::vector<std::string> seeds;
        for (const Kind& kind : kKinds) {
            for (const char* language : {"deu", "enu"}) {
                // Exchanges the last three characters, so PHONEM.deu becomes PHONEM.enu. The
                // English rules are seeds too, though run() always writes them over the German
                // file.
                const std::string sample = kind.path.substr(0, kind.path.size() - 3) + language;
                seeds.push_back(kind.letter + readFile(sample));
            }
        }
        return seeds;
    }

    void run(std::string_view input) override {
        const auto chosen = kindOf(kKinds, input);
        if (!chosen) return;
        const auto [kind, bytes] = *chosen;
        const Replaced replaced(kind->path, bytes);
        if (kind->letter == 'P')
            code();
        else
            shorten();
    }

private:
    // Norm2Phonem() must keep to this for any word. The longest in kWords has 48 bytes, more than
    // twice as many.
    static constexpr std::size_t kLongestCode = 23;
    // Umlauts are single Latin-1 bytes. shorten() picks the third word by its index, so new words
    // belong at the end.
    static constexpr std::string_view kWords[] = {
        "",
        "HAUSES",
        "SCHIFFFAHRTEN",
        "\xC4RZTINNEN",
        "A",
        "UNVERH\xC4LTNISM\xC4SSIGKEITENUNVERH\xC4LTNISM\xC4SSIGKEITEN",
        "PH",
        "SCHTSCH"};

    static void code() {
        C_Phonem rules;
        // Rules that are refused end the run quietly; only rules that load are held to the limit.
        if (!rules.SetLanguage(eGerman)) return;
        for (const std::string_view sound : kWords) {
            // The rules change the word in place, so each call gets a copy of its own.
            std::string word(sound);
            rules.Norm2Phonem(word);
            require(word.size() <= kLongestCode, "a code is short");
        }
    }

    static void shorten() {
        C_Suffix rules;
        if (!rules.SetLanguage(eGerman)) return;
        for (const std::string_view sound : kWords) {
            std::string word(sound);
            rules.Remove(word);
            require(word.size() <= sound.size(), "removing an ending shortens a word");
        }
        // The loop above leaves the further arguments of Remove() at their defaults; this call
        // passes them once, for SCHIFFFAHRTEN.
        std::string word(kWords[2]);
        rules.Remove(word, 0, 9, 1);
    }

    // Neither remembers nor restores anything here, as Replaced puts back the one file that a run
    // writes.
    Library library_;
    // Where the program looks for them.
    const Kind kKinds[2] = {{'P', sandboxPath("app/PHONEM.deu")},
                            {'S', sandboxPath("app/SUFFIX.deu")}};
};

}  // namespace

// The targets are in an unnamed namespace, so other files can only get them through these
// functions.
std::unique_ptr<Target> makeBookListTarget() {
    return std::make_unique<BookListTarget>();
}

std::unique_ptr<Target> makeMediaTarget() {
    return std::make_unique<MediaTarget>();
}

std::unique_ptr<Target> makeTablesTarget() {
    return std::make_unique<TablesTarget>();
}

std::unique_ptr<Target> makeLanguageTarget() {
    return std::make_unique<LanguageTarget>();
}

}  // namespace fuzz
