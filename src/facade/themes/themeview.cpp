/*
 * Presents a thematically sorted query as a flat list of folders, each followed by its hits, and
 * recognises such folders again later. The query's results are fetched first, then the folder
 * limit is applied to the view flags, and finally the themes are written in their display order.
 * The filter decides which hits appear, while the view flags decide whether a long folder is cut
 * short. Members and theme infos are read in parallel by index.
 */
#include "facade/themes/themeview.h"

#include <algorithm>
#include <span>

#include "base/encoding/utfutils.h"
#include "base/hooks/databasefactory.h"
#include "base/strings/printf.h"
#include "bookdb/highleveldatabase.h"
#include "config/settings/profile.h"
#include "facade/objects/attributes.h"
#include "facade/query/queryobject.h"
#include "facade/sorting/themesortinfo.h"
#include "facade/themes/objectthemes.h"
#include "facade/themes/themefilteroptions.h"
#include "objects/core/hgconst.h"
#include "objects/core/objectfactory.h"
#include "protocol/localdatabaseprot.h"

namespace {

constexpr int kDefaultFolderLimit = 4;
constexpr std::string_view kPlainFolder = "QR7MXTheme";

/// The limit that the last view was made with.
int maxfoldercount_ = kDefaultFolderLimit;

/// Reads how many hits a shortened folder shows, and opens the folders that have no more. A new
/// limit closes the others.
int applyFolderLimit(ThemeSortInfo& themes) {
    const int limit = getProfileInt("Settings", "MaxFolderCount", kDefaultFolderLimit);
    // If the limit goes from 4 to 6, all flags are cleared, themes with 1 to 6 hits are opened
    // again, and one with 9 is closed. With an unchanged limit the flags keep their state.
    if (std::exchange(maxfoldercount_, limit) != limit) themes.viewFlags = {};
    for (int theme = 0; theme < ThemeSortInfo::kThemes; ++theme) {
        // Counts all hits of the theme, whether or not the filter lets them through.
        if (themes.counts[theme] > 0 && themes.counts[theme] <= limit) {
            themes.viewFlags[theme] = true;
        }
    }
    return limit;
}

ObjectPtr makeFolder(int theme, int visibleHits) {
    std::string title = UtfUtils::ansi2utf(getThemeTitle(theme));
    if (title.empty()) title = "Sonstige";
    // The number in the title is that of all visible hits, even when the folder lists fewer.
    const Object record(
        formatted("Title=@4%s (%d)@0\nTheme=%d\nGOID=-1\nType=Document\nDocumentType=Generic\n"
                  "SubType=QR7MXTheme\nDestInfo=ListOpener\n",
                  title.c_str(), visibleHits, theme));
    return makeObject(record, LocalDatabaseProt::GetProtocol());
}

ObjectPtr makeMoreLine(int theme) {
    return new HGObject(Object(formatted(
        "Title=@3... (mehr) ...@0\nGOID=-1\nType=QR7MXTheme\nTheme=%d\nSubType=ListOpener",
        theme)));
}

std::span<const EntryThemeInfo> hitsOf(const ThemeSortInfo& themes, int theme) {
    // A theme without hits has no start of its own, only the initial 0. The theme must be from 0
    // to 99, as the arrays are not checked.
    if (themes.counts[theme] == 0) return {};
    return std::span(themes.hits).subspan(themes.starts[theme], themes.counts[theme]);
}

/// Puts the sorted hits of one query into folders.
struct FolderWriter {
    void append(int theme, ObjectList& view) const {
        const int visible = countVisibleHits(themes, theme, filter);
        if (visible == 0) return;
        // With a limit of 4, 9 visible hits and the flag unset, the view gets the folder, four
        // hits and the line for more. With the flag set it gets the folder and all nine.
        const bool isLong = visible > limit;
        const bool isShortened = isLong && !themes.viewFlags[theme];

        const ObjectPtr folder = makeFolder(theme, visible);
        // A folder within the limit keeps the subtype from its record and so cannot be toggled.
        if (isLong) folder->setSubType(isShortened ? HgConst::rsClosedList : HgConst::rsOpenedList);
        view.addTail(folder);
        appendHits(theme, isShortened ? limit : visible, view);
        // With a limit of 0 a closed folder consists of its title line alone.
        if (isShortened && limit != 0) view.addTail(makeMoreLine(theme));
    }

    void appendHits(int theme, int room, ObjectList& view) const {
        int index = themes.starts[theme];
        for (const EntryThemeInfo& hit : hitsOf(themes, theme)) {
            if (room <= 0) return;
            // The index advances before any hit is skipped, or members and infos would fall out of
            // step.
            ObjectPtr member = members[index++];
            // Skipped hits use up no room, so later ones can take their place.
            if (member.isEmpty()) continue;
            if (!hit.isArticleTypeVisible(filter.allTypesVisible, filter.visibleTypes)) continue;
            // The sort has set the relevances to 1; here the member gets its percentage back.
            member.setRelevance(hit.relevance);
            view.addTail(std::move(member));
            --room;
        }
    }

    const ObjectList& members;
    const ThemeSortInfo& themes;
    const ThemeFilterOptions& filter;
    int limit;
};

}  // namespace

ObjectList getFilteredThemesResult(const ObjectPtr& handle, const ThemeFilterOptions* filter) {
    QueryObject* query = handle.as<QueryObject>();
    if (!query) return {};
    // Has to run before the sort info is fetched, since the thematic sort that makes the info
    // happens while the results are built.
    const ObjectList& members = query->queryResults();
    ThemeSortInfo* themes = query->themeSortInfo();
    if (members.empty() || !themes) return {};

    // The titles of the themes are the default book's.
    if (HighLevelDataBase* database = LocalDatabaseProt::LocalDB) {
        database->PositionToLexicon(DatabaseFactory::defaultDBName());
    }
    // The writer keeps only a reference to its filter, so the default one must live as long as the
    // writer.
    const ThemeFilterOptions everything;
    const FolderWriter writer{members, *themes, filter ? *filter : everything,
                              applyFolderLimit(*themes)};
    ObjectList view;
    for (const int theme : themes->order)
        writer.append(theme, view);
    return view;
}

int countVisibleHits(const ThemeSortInfo& themes, int theme, const ThemeFilterOptions& filter) {
    // A hidden theme counts as empty, and `append` then leaves out its folder as well.
    if (!filter.showsTheme(theme)) return 0;
    return static_cast<int>(
        std::ranges::count_if(hitsOf(themes, theme), [&filter](const EntryThemeInfo& hit) {
            return hit.isArticleTypeVisible(filter.allTypesVisible, filter.visibleTypes);
        }));
}

bool objectIsThemeFolder(const ObjectPtr& object) {
    return objectCanToggleThemeFolder(object) || objectSubType(object) == kPlainFolder;
}

bool objectCanToggleThemeFolder(const ObjectPtr& object) {
    const std::string subType = objectSubType(object);
    return subType == HgConst::rsClosedList || subType == HgConst::rsOpenedList ||
           subType == HgConst::rsListOpener;
}

int objectThemeFolder(const ObjectPtr& object) {
    // The answer is -1 both for an object that is no folder and for a folder without the field.
    return objectIsThemeFolder(object) ? objectUserNumericField(object, "Theme", -1) : -1;
}

std::shared_ptr<C_result_list> getResultListOfQuery(std::string_view text,
                                                    const COptionsSearch& options) {
    const ObjectPtr handle = QueryObject::query(text, options, true, false, true, false);
    const QueryObject* query = handle.as<QueryObject>();
    // The shared pointer keeps the list alive after the query's handle is gone.
    return query ? query->foundList() : nullptr;
}
