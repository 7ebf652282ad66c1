/*
 * Fits the entries of an update into a composed book without renumbering it. The text of an
 * updated entry gets an entry point in a range of its own, while its virtual entry point places it
 * among the old entries. This uses the fact that the entry points of a book are byte positions, so
 * the numbers inside an old entry's markup are unused. composeUpdate runs the steps in order,
 * placing, hiding and then linking, as links need the numbers that placing assigns.
 */
#include "bookmaker/book/composedupdate.h"

#include <algorithm>

#include "bookmaker/book/entrymarkup.h"

namespace bookmaker {
namespace {

// Each step returns the title at which it failed, or nothing.

const ComposedBook* findBook(const std::vector<ComposedBook>& books, std::string_view name) {
    const auto found = std::find_if(books.begin(), books.end(),
                                    [name](const auto& book) { return book.source.name == name; });
    return found == books.end() ? nullptr : &*found;
}

/// The first free number behind the old entry that the title follows, and the end of that entry.
std::pair<std::uint32_t, std::uint32_t> gapFor(const ComposedBook& book, std::string_view title) {
    const std::string key = sortKey(title);
    const ComposedEntry* before = nullptr;
    for (const ComposedEntry& entry : book.entries) {
        if (entry.source.kind == EntryKind::kPicture) break;
        // Prefaces are not in alphabetical order with the articles, so they are passed over
        // whatever their titles are.
        if (entry.source.kind != EntryKind::kPreface && sortKey(entry.source.title) > key) break;
        before = &entry;
    }
    if (!before) return {};
    // The number right behind an entry is kept for the one that replaces it.
    return {before->entryPoint + 2, before->entryPoint + before->markup.size()};
}

std::string placeEntries(std::vector<EntrySource> sources, const ComposedBook& book,
                         std::vector<UpdatedEntry>& entries) {
    // Sorting lets one running number keep the new entries of a gap apart and in order.
    std::stable_sort(sources.begin(), sources.end(), [](const auto& left, const auto& right) {
        return sortKey(left.title) < sortKey(right.title);
    });

    const auto nowhere = [](std::string_view, std::string_view, bool) { return 0u; };
    std::uint32_t nextText = kFirstUpdateEntryPoint;
    std::uint32_t nextPlace = 0;
    for (EntrySource& source : sources) {
        // An update can only bring articles; another kind fails with its title.
        if (source.kind != EntryKind::kArticle) return source.title;
        UpdatedEntry& entry = entries.emplace_back();
        if (const ComposedEntry* old = book.find(source.title)) {
            entry.replacedEntryPoint = old->entryPoint;
            // One behind the old entry, the number that gapFor leaves free.
            entry.virtualEntryPoint = old->entryPoint + 1;
        } else {
            const auto [first, end] = gapFor(book, source.title);
            // Two new entries behind the old one at 100 get 102 and 103. In a later gap `first` is
            // the greater number again.
            entry.virtualEntryPoint = std::max(first, nextPlace);
            if (entry.virtualEntryPoint >= end) return source.title;
            nextPlace = entry.virtualEntryPoint + 1;
        }
        entry.entryPoint = entry.target = nextText;
        // Measured with links to 0; resolveLinks later produces the same number of bytes.
        nextText += entryMarkup(source, nowhere).size();
        entry.source = std::move(source);
    }
    return {};
}

// Titles are looked up among the text entries of the old book, so pictures and entries that are
// new in the update are not found.
std::string hideEntries(const std::vector<std::string>& titles, const ComposedBook& book,
                        ComposedUpdate& update) {
    for (const std::string& title : titles) {
        const ComposedEntry* entry = book.find(title);
        if (!entry) return title;
        update.hiddenEntryPoints.push_back(entry->entryPoint);
    }
    return {};
}

// Within the updated book a text link prefers the update's entry, so it leads to the new text at
// its real, not its virtual, entry point. Pictures are sought in the book alone.
std::string resolveLinks(ComposedUpdate& update, const std::vector<ComposedBook>& books) {
    std::string broken;
    const auto resolve = [&](std::string_view name, std::string_view title, bool isPicture) {
        if (name.empty()) name = update.book.name;
        const ComposedBook* book = findBook(books, name);
        const ComposedEntry* entry = name == update.book.name ? update.find(title) : nullptr;
        if (book && (!entry || isPicture)) entry = book->find(title, isPicture);
        if (!entry) broken = title;
        return entry ? entry->entryPoint : 0;
    };
    for (UpdatedEntry& entry : update.entries)
        entry.markup = entryMarkup(entry.source, resolve);
    return broken;
}

}  // namespace

const UpdatedEntry* ComposedUpdate::find(std::string_view title) const {
    const auto found = std::find_if(entries.begin(), entries.end(), [title](const auto& entry) {
        return entry.source.title == title;
    });
    return found == entries.end() ? nullptr : &*found;
}

std::optional<ComposedUpdate> composeUpdate(UpdateSource source,
                                            const std::vector<ComposedBook>& books,
                                            std::string& error) {
    // An empty title means success; otherwise the message is the problem followed by the title.
    const auto failsAt = [&error](const std::string& title, const char* problem) {
        if (!title.empty()) error = problem + title;
        return !title.empty();
    };
    const ComposedBook* book = findBook(books, source.name);
    if (!book) {
        error = "the update is for the missing book " + source.name;
        return std::nullopt;
    }

    ComposedUpdate update;
    update.book.name = book->source.name;
    update.book.hasWordPositions = book->source.hasWordPositions;
    update.date = source.date;
    // The || stops at the first failing step, so `error` describes that one and the half-filled
    // update is dropped.
    if (failsAt(placeEntries(std::move(source.entries), *book, update.entries),
                "the update has no place for ") ||
        failsAt(hideEntries(source.hiddenTitles, *book, update),
                "the update hides the missing entry ") ||
        failsAt(resolveLinks(update, books), "the update links to the missing entry ")) {
        return std::nullopt;
    }
    return update;
}

}  // namespace bookmaker
