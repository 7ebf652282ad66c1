/*
 * Lists the books known to the local database protocol for a chooser and supplies the small icons
 * beside them. Nothing is kept between calls, so each one reads the current state.
 */
#include "app/search/installedbooks.h"

#include <algorithm>

#include "app/search/titleorder.h"
#include "base/records/bookobject.h"
#include "bookdb/registry/bookids.h"
#include "protocol/localdatabaseprot.h"
#include "viewer/icons/bookicons.h"
#include "viewer/util/qtext.h"

std::vector<InstalledBook> installedBooks() {
    std::vector<InstalledBook> published;
    std::vector<InstalledBook> own;
    for (const auto& [name, book] : LocalDatabaseProt::GetProtocol()->getBookObjects()) {
        (bookid::isUserBook(book.getBookID()) ? own : published)
            .push_back({name, fromLatin1(book.getBookTitle()).trimmed()});
    }
    // The two groups are sorted apart and joined afterwards, so no title can move a user's book in
    // among the published ones. Equal titles keep the order in which the protocol gives the books.
    const TitleOrder byTitle;
    std::ranges::stable_sort(published, byTitle, &InstalledBook::title);
    std::ranges::stable_sort(own, byTitle, &InstalledBook::title);
    published.insert(published.end(), own.begin(), own.end());
    return published;
}

QPixmap smallBookIcon(std::string_view name) {
    const QPixmap icon = bookCreateIcon(name, Qt::transparent);
    return icon.isNull() ? bookCreateIcon(kDefaultBookIcon, Qt::transparent) : icon;
}

QPixmap blankBookIcon() {
    QPixmap blank(bookCreateIcon(kDefaultBookIcon, Qt::transparent).size());
    // A pixmap made from a size alone has undefined content until it is filled.
    blank.fill(Qt::transparent);
    return blank;
}
