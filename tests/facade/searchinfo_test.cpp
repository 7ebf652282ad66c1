/*
 * Reads links of the form found in book texts into a SearchInfo and checks the result field by
 * field. The helper read flattens a SearchInfo into one string with five bars, so a whole link and
 * its outcome fit on one table row, and a link that gives nothing becomes the word refused. The
 * same table serves twice, once for the results and once cut short at every length.
 */
#include <gtest/gtest.h>

#include "bookdb/meta/entrypointmapper.h"
#include "bookmaker/tablewriters.h"
#include "facade/databasesearchinterface.h"
#include "support/sandbox.h"

namespace {

/// Book, entry point, search text, title, kind and extra.
std::string read(std::string_view text) {
    const std::optional<SearchInfo> link = DatabaseSearchInterface::analyzeSearchInfo(text);
    if (!link) return "refused";
    return link->book + '|' + std::to_string(link->entryPoint) + '|' + link->searchText + '|' +
           link->title + '|' + link->kind + '|' + link->extra;
}

// Where a link leads to an entry point or an object, its first part is dropped:
// "\S{x;TZ1:12345:7-9;Bau}" loses the x and gives book TZ1, entry point 12345, title Bau and extra
// 7-9.
constexpr std::pair<std::string_view, std::string_view> kLinks[] = {
    {"Haus", "|0|Haus|||"},
    {"@SHaus", "|0|Haus|||"},
    {"\\s{Haus}", "|0|Haus|||"},
    {"\\S{Haus}", "|0|Haus|||"},
    {"\\S{a@;b\xA1;c}", "|0|a@;b\xA1;c|||"},
    {"\\S{Haus;TZ1}", "TZ1|0|Haus|||"},
    {"\\S{Haus;TZ1;}", "TZ1|0|Haus|||"},
    {"\\S{x;ACHTLANG;Haus}", "ACHTLANG|0|Haus|||"},
    {"\\S{x;:0012}", "|12||||"},
    {"\\S{x;:12:7}", "|12||||7"},
    {"\\S{x;TZ1:12345;Bau: neu}", "TZ1|12345||Bau: neu||"},
    {"\\S{x;TZ1:12345:7-9;Bau}", "TZ1|12345||Bau||7-9"},
    {"\\S{x;.FGENUS;M}", "|0|M||Field|GENUS"},
    {"\\S{;.G2:10-14;Waren}", "|0||Waren|Arrangement|2"},
    {"\\S{;.G1;Waren}", "|0||Waren|Arrangement|1"},
    {"\\S{x;.MB:5}", "|5|||Image|"},
    {"\\S{x;.MBK:5;Karte;mehr}", "|5||Karte|ThemeMap|mehr"},
    {"\\S{x;.MBx.jpg;Bild}", "|0||Bild|Image|x.jpg"},
    {"\\S{x;.MFP:5;Alpen}", "|5||Alpen|Panorama|"},
    {"\\S{x;TZ1.MSV:4711;Amsel}", "TZ1|4711||Amsel|Sound|Vogelstimmen"},
    {"\\S{x;.MW;a;b;http://c.example/d;e}", "|0||a;b|Web|http://c.example/d;e"},
    {"\\S{x;.QB:8:3;Tour}", "|8||Tour|Backlink|3"},
};

TEST(SearchInfo, IsReadFromEveryFormOfLink) {
    for (const auto& [link, parts] : kLinks)
        EXPECT_EQ(read(link), parts) << link;
}

TEST(SearchInfo, IsRefusedForAMalformedLink) {
    for (const char* link :
         {"", "\\s{Haus", "\\S{Haus", "\\S{x;TZ1", "\\S{x;NEUNLANGE}", "\\S{x;.Xa;b}", "\\S{x;.Fa}",
          "\\S{;.Gx;a}", "\\S{;.G12;a}", "\\S{;.G1:1-2}", "\\S{x;.MX:5;a}", "\\S{x;.MB:0;a}",
          "\\S{x;.MB:5;a", "\\S{x;.MBa}", "\\S{x;.QA:5;a}", "\\S{x;.QB:5"}) {
        EXPECT_EQ(read(link), "refused") << link;
    }
}

TEST(SearchInfo, IsNeverReadPastACut) {
    for (const auto& [link, parts] : kLinks) {
        for (std::size_t size = 0; size < link.size(); ++size) {
            // The copy ends exactly at the cut. A view into the literal would have the rest of the
            // link behind it, and reading too far would go unnoticed.
            const std::vector<char> cut(link.begin(), link.begin() + size);
            EXPECT_NO_THROW(read({cut.data(), size}));
        }
    }
}

// The mapper is handed to nobody; that it lives is enough for the static analysis to use it.
// Without it an unknown name gives entry point 0, not a refusal, and a plain number such as 12 is
// the same either way.
TEST(SearchInfo, NamesEntriesBySgmlIdWhereThereIsATable) {
    EXPECT_EQ(read("\\S{x;:lex_7;a}"), "|0||a||");
    support::writeFile(support::sandboxPath("ids"),
                       bookmaker::encodeEntryPointTable({{9, "lex_7"}}));
    const EntryPointMapper mapper(support::sandboxPath("ids"));
    EXPECT_EQ(read("\\S{x;:lex_7;a}"), "|9||a||");
    EXPECT_EQ(read("\\S{x;:12;a}"), "|12||a||");
}

}  // namespace
