/*
 * Gives the entries of each book their order, their entry points and their final markup.
 * composeBooks does this in two passes: the first sorts and numbers the entries of every book, the
 * second writes the markup with real link targets. Links may lead to any of the books, so no link
 * can be resolved before the first pass is complete.
 */
#include "bookmaker/book/composedbook.h"

#include <algorithm>
#include <map>

#include "base/encoding/ucsutf.h"
#include "bookmaker/book/entrymarkup.h"
#include "bookmaker/book/recoding.h"
#include "bookmaker/hierarchywriter.h"

namespace bookmaker {
namespace {

// The entry points below it are reserved for a book's additions.
constexpr std::uint32_t kFirstArticleEntryPoint = 4;

// An alias is filed under the articles' section, so the two mix alphabetically. Equal keys keep
// their source order in a multimap. The map points into `sources`, which must not change size
// until the entries have been moved out.
std::vector<ComposedEntry> inBookOrder(std::vector<EntrySource> sources) {
    std::multimap<std::pair<EntryKind, std::string>, EntrySource*> order;
    for (EntrySource& source : sources) {
        const EntryKind section =
            source.kind == EntryKind::kAlias ? EntryKind::kArticle : source.kind;
        order.emplace(std::pair(section, sortKey(source.title)), &source);
    }

    std::vector<ComposedEntry> entries;
    for (const auto& [key, source] : order)
        entries.emplace_back().source = std::move(*source);
    return entries;
}

// Entry points are byte positions, so each entry starts where the markup before it ends. The
// length is measured with links to 0, which works because it doesn't depend on the resolver. A
// preface of 50 bytes takes 1 to 50 and the first article gets 51; without a preface it gets 4.
void assignEntryPoints(std::vector<ComposedEntry>& entries) {
    const auto nowhere = [](std::string_view, std::string_view, bool) { return 0u; };
    std::uint32_t nextText = kFirstTextEntryPoint;
    std::uint32_t nextPicture = kFirstPictureEntryPoint;
    for (ComposedEntry& entry : entries) {
        std::uint32_t& next = entry.source.kind == EntryKind::kPicture ? nextPicture : nextText;
        if (entry.source.kind != EntryKind::kPreface)
            next = std::max(next, kFirstArticleEntryPoint);
        entry.entryPoint = next;
        next += entryMarkup(entry.source, nowhere).size();
    }
}

/// Returns a link that leads nowhere, or nothing.
std::string resolveLinks(ComposedBook& book, const std::vector<ComposedBook>& books) {
    std::string broken;
    const auto resolve = [&](std::string_view name, std::string_view title, bool isPicture) {
        for (const ComposedBook& other : books) {
            // An empty name means the book that holds the link.
            if (other.source.name != (name.empty() ? book.source.name : name)) continue;
            if (const ComposedEntry* entry = other.find(title, isPicture)) return entry->entryPoint;
        }
        broken = title;
        return 0u;
    };
    for (ComposedEntry& entry : book.entries) {
        const bool isAlias = entry.source.kind == EntryKind::kAlias;
        entry.target = isAlias ? resolve("", entry.source.target, false) : entry.entryPoint;
        entry.markup = entryMarkup(entry.source, resolve);
    }
    return broken;
}

}  // namespace

// Aliases count as text entries, so a link to an alias gets the alias's own entry point.
const ComposedEntry* ComposedBook::find(std::string_view title, bool isPicture) const {
    const auto found =
        std::find_if(entries.begin(), entries.end(), [&](const ComposedEntry& entry) {
            return entry.source.title == title &&
                   (entry.source.kind == EntryKind::kPicture) == isPicture;
        });
    return found == entries.end() ? nullptr : &*found;
}

std::optional<std::vector<ComposedBook>> composeBooks(std::vector<BookSource> sources,
                                                      std::string& error) {
    std::vector<ComposedBook> books;
    for (BookSource& source : sources) {
        ComposedBook& book = books.emplace_back();
        // The entries are taken out first, so that the source moved in the next line holds none.
        book.entries = inBookOrder(std::move(source.entries));
        book.source = std::move(source);
        assignEntryPoints(book.entries);
    }
    for (ComposedBook& book : books) {
        const std::string broken = resolveLinks(book, books);
        if (broken.empty()) continue;
        error = book.source.name + " links to the missing entry " + broken;
        return std::nullopt;
    }
    return books;
}

std::string sortKey(std::string_view title) {
    // writeContents leaves the default stop characters unchanged, so entries are sorted with the
    // same ones as the hierarchy is written with.
    static const std::string stops = HierarchyOptions().stopCharacters;
    return C_UCS_UTF::normWord(toBookEncoding(title), kNormIndexKey, kCharBook, false,
                               stops.c_str());
}

}  // namespace bookmaker
