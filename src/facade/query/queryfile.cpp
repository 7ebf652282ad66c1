/*
 * Saves a query as three settings (options, text and top object) plus a text file with one line
 * per hit, and rebuilds it from them. Saving deletes the earlier file before it writes, so a
 * search without hits leaves none behind. Loading creates the query without running it and fills
 * its found list from the file; it searches again only when it gets no file to read. The id of the
 * top object is handed to the load through firstEntryInSearchResults_.
 */
#include <unistd.h>

#include <cerrno>

#include "base/files/wholefile.h"
#include "base/hooks/databasefactory.h"
#include "base/util/numbers.h"
#include "config/network/identificationserver.h"
#include "config/settings/profile.h"
#include "facade/headwords/incsearchresults.h"
#include "facade/query/queryobject.h"
#include "storage/files/datafilenames.h"

namespace {

constexpr std::string_view iniOptionsKey_ = "QueryObjectOptions";
constexpr std::string_view iniSearchStringKey_ = "QueryObjectSearchString";
constexpr std::string_view iniFirstObjectKey_ = "QueryObjectFirstObject";
constexpr std::string_view oldSearchResultsFileName_ = "query.dat";
constexpr char kFolder[] = "DATA";

std::string queryFilePath(std::string_view name) {
    // Without the QR7MX features the name plays no part in the path, so saved queries share one
    // file.
    if (!databaseFactory()->supportQR7MXDatabaseFeatures()) {
        return GetFullWriteFileName(oldSearchResultsFileName_, {}, kFolder);
    }
    return identifyServer.isNetworkClient() ? getFullNetworkClientFileName(name, "DAT", kFolder)
                                            : GetFullWriteFileName(name, "DAT", kFolder);
}

std::string formatHits(const C_result_list& hits) {
    // Values from 2^31 up are written as negative numbers: 0xFFFFFFFF becomes -1.
    const auto field = [](std::uint32_t number) {
        return std::to_string(static_cast<std::int32_t>(number)) + ' ';
    };
    std::string text;
    // Hits are counted from 1, and one whose key cannot be fetched is left out of the file.
    for (unsigned number = 1; number <= hits.totalResultCount(); ++number) {
        S_key_data key;
        if (hits.getKeyData(key, number) != 0) continue;
        text += field(key.value) + field(key.flags) + field(key.info);
        // The closing 0 is the number of word positions, which takeHit() expects behind the
        // relevance.
        text += fixedPoint(hits.getRelevance(number)) + " 0\n";
    }
    return text;
}

/// Moves the first hit of the text into the list. False when the text does not begin with one.
bool takeHit(std::string_view& text, C_result_list& hits) {
    // The first missing field makes all later ones fail, so one test at the end covers the line.
    // "4711 1 200 0.5 2 7 9" gives entry point 4711, data type 1, book 200 and relevance 0.5, and
    // the two positions 7 and 9 are read but not kept.
    const auto entryPoint = takeInt(text, kDetectBase);
    const auto dataType = entryPoint ? takeInt(text, kDetectBase) : std::nullopt;
    const auto book = dataType ? takeInt(text, kDetectBase) : std::nullopt;
    const auto relevance = book ? takeDouble(text) : std::nullopt;
    const auto positions = relevance ? takeInt(text, kDetectBase) : std::nullopt;
    if (!positions) return false;

    for (int left = *positions; left > 0 && takeInt(text, kDetectBase);)
        --left;
    hits.insert(S_result(*dataType & 0xFF, *book & 0xFF, *entryPoint),
                static_cast<float>(*relevance));
    return true;
}

}  // namespace

bool QueryObject::saveQueryObject(std::string& options, std::string& query,
                                  const std::string& path) const {
    options = getOptionsString();
    query = queryString_;
    const bool hasHits = foundList() && foundList()->totalResultCount() > 0;
    if (path.empty() || options_.isIncrementalSearch() || !hasHits) return true;
    return replaceWholeFile(path, formatHits(*foundList()));
}

bool QueryObject::saveQueryObject(std::string_view name, const ObjectPtr& first) const {
    // Whatever happens next, the hits of an earlier query must not pass for these.
    const std::string path = queryFilePath(name);
    // A file that did not exist counts as cleared; any other failure makes the whole save answer
    // false.
    const bool isCleared = ::unlink(path.c_str()) == 0 || errno == ENOENT;

    std::string options;
    std::string query;
    const bool hasFile = saveQueryObject(options, query, path);

    const ObjectPtr& top = first || !results_ ? first : (*results_)[0];
    const int topId = top ? static_cast<int>(top->ID().id()) : 0;
    // The first setting that cannot be written keeps the later ones from being tried.
    return writeProfileString(name, iniOptionsKey_, options) &&
           writeProfileString(name, iniSearchStringKey_, query) &&
           writeProfileInt(name, iniFirstObjectKey_, topId) && isCleared && hasFile;
}

ObjectPtr QueryObject::loadQueryObject(std::string_view optionsText, std::string_view search,
                                       const std::string& path) {
    if (optionsText.empty() && search.empty()) return {};
    COptionsSearch options;
    options.readOptionsFromString(optionsText);
    // The saved text is already encoded, so it must not be converted a second time.
    ObjectPtr handle = query(search, options, false, true, true, false);
    QueryObject* loaded = handle.as<QueryObject>();
    if (!loaded || path.empty()) return handle;

    const auto file =
        options.isIncrementalSearch() ? std::nullopt : readWholeFile(path, kTableFileLimit);
    if (!file) {
        loaded->evaluate();
        return handle;
    }

    auto hits = std::make_shared<C_result_list>();
    hits->init(options.isPhoneticSearch(), options.isFullTextSearch());
    hits->setRelevanceSearch(true);
    for (std::string_view rest = *file; takeHit(rest, *hits);) {
    }
    // Without a single readable hit the query stays unevaluated, and the next queryResults()
    // searches.
    if (hits->totalResultCount() > 0) {
        loaded->setFoundList(std::move(hits));
        loaded->takeResultsFromFoundList();
    }
    return handle;
}

ObjectPtr QueryObject::loadQueryObject(std::string_view name, ObjectPtr& first) {
    // Holds only while the load below runs, including the search it may fall back to.
    firstEntryInSearchResults_ = getProfileInt(name, iniFirstObjectKey_, 0);
    ObjectPtr handle =
        loadQueryObject(getProfileString(name, iniOptionsKey_),
                        getProfileString(name, iniSearchStringKey_), queryFilePath(name));
    firstEntryInSearchResults_ = 0;

    if (QueryObject* loaded = handle.as<QueryObject>()) {
        if (const ObjectList& hits = loaded->queryResults(); !hits.empty()) first = hits[0];
    }
    return handle;
}
