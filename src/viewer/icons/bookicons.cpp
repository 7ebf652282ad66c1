/*
 * Finds the icons of books by file name, remembers hits and misses, and draws the icons or puts
 * them on buttons. A name is joined from prefix, short name and suffix and goes to qtloadBookIcon,
 * which asks the shared cache before findIcon searches. Drawing and buttons fall back to the
 * default icon of the same size, while bookCreateIcon answers a null pixmap and leaves that choice
 * to its caller. The cache has no lock and holds pixmaps, so these functions belong on the GUI
 * thread.
 */
#include "viewer/icons/bookicons.h"

#include <map>
#include <set>

#include <QCoreApplication>
#include <QPainter>
#include <QResource>

#include "base/files/foldernames.h"
#include "base/records/bookobject.h"
#include "base/util/numbers.h"
#include "protocol/localdatabaseprot.h"
#include "storage/files/datafilenames.h"
#include "viewer/images/qtimages.h"
#include "viewer/util/qtext.h"
#include "viewer/widgets/qtpixmapbutton.h"

namespace {

/// What was found is kept for the whole run, and so is each found icon drawn on a background;
/// what was missing only until the books change.
struct BookIconCache {
    // The transparent std::less<> lets a string_view be looked up without making a std::string.
    std::map<std::string, QImage, std::less<>> found;
    // Keyed by the whole file name and the background's colour with its alpha, so an icon can be
    // kept on several backgrounds.
    std::map<std::pair<std::string, QRgb>, QPixmap> drawn;
    std::set<std::string, std::less<>> missing;
};

BookIconCache& bookIconCache() {
    static BookIconCache cache;
    return cache;
}

/// A picture that the kept listing of its folder knows to be missing is not looked for.
QImage readPictureIfThere(const std::string& path) {
    if (folderNames::kindOf(path) == folderNames::Kind::kMissing) return {};
    return readPicture(fromPath(path));
}

// Tries the places in turn, and the first picture that can be decoded wins. Packed data that does
// not decode does not end the search.
QImage findIcon(std::string_view fileName) {
    QImage icon = readPictureIfThere(GetFullReadFileName(fileName, {}, "data"));
    if (!icon.isNull()) return icon;

    const auto packed = LocalDatabaseProt::readFromFileSystem(fileName);
    if (packed) {
        icon = decodePicture(*packed);
        if (!icon.isNull()) return icon;
    }

    icon = readPicture(fromPath(fileName));
    if (!icon.isNull()) return icon;
    // Short names come in upper case, and the built-in pictures are named in lower case. Asking
    // the compiled-in tree is cheaper than failing to open a name that is not there.
    const QString builtIn = ":/images/" + fromLatin1(fileName).toLower();
    return QResource(builtIn).isValid() ? readPicture(builtIn) : QImage();
}

}  // namespace

QImage qtloadBookIcon(std::string_view fileName) {
    if (fileName.empty()) return {};
    BookIconCache& cache = bookIconCache();
    if (const auto known = cache.found.find(fileName); known != cache.found.end())
        return known->second;
    if (cache.missing.contains(fileName)) return {};

    QImage icon = findIcon(fileName);
    if (icon.isNull()) {
        cache.missing.emplace(fileName);
    } else {
        cache.found.emplace(fileName, icon);
    }
    return icon;
}

void forgetMissingBookIcons() {
    // The drawn pixmaps can stay, since bookCreateIcon enters only icons that were found.
    bookIconCache().missing.clear();
}

// The prefix "32_", the name "abc" and the suffix "_a" give "32_abc_a.bmp".
std::string bookIconFilename(std::string_view name, std::string_view prefix,
                             std::string_view suffix) {
    return std::string(prefix).append(name).append(suffix).append(".bmp");
}

void bookDrawIcon(QPainter& painter, int x, int y, std::string_view name, std::string_view prefix,
                  std::string_view suffix) {
    QImage icon = qtloadBookIcon(bookIconFilename(name, prefix, suffix));
    if (icon.isNull()) icon = qtloadBookIcon(bookIconFilename(kDefaultBookIcon, prefix, suffix));
    qtDrawImage(&painter, x, y, icon);
}

void bookDrawIcon(QPainter& painter, int x, int y, const BookObject* book, std::string_view prefix,
                  std::string_view suffix) {
    if (book) bookDrawIcon(painter, x, y, book->getBookName(), prefix, suffix);
}

QPixmap bookCreateIcon(std::string_view name, const QColor& background, std::string_view prefix,
                       std::string_view suffix) {
    std::string fileName = bookIconFilename(name, prefix, suffix);
    const QImage icon = qtloadBookIcon(fileName);
    // Returns before the cache is touched, so a missing icon leaves no empty pixmap there.
    if (icon.isNull()) return {};

    // Makes a pixmap of the icon's size only for a new key. The file name is moved into the key
    // and must not be used after this.
    auto [drawn, isNew] =
        bookIconCache().drawn.try_emplace({std::move(fileName), background.rgba()}, icon.size());
    if (!isNew) return drawn->second;
    QPixmap& pixmap = drawn->second;
    // A new QPixmap has undefined content, so it is filled before the icon goes on top.
    pixmap.fill(background);
    QPainter painter(&pixmap);
    qtDrawImage(&painter, 0, 0, icon);
    // Ends the painting before the return copies the pixmap, as a copy made under an active
    // painter has to be a deep one.
    painter.end();
    return pixmap;
}

QPixmap bookCreateIcon(const BookObject* book, const QColor& background, std::string_view prefix,
                       std::string_view suffix) {
    return book ? bookCreateIcon(book->getBookName(), background, prefix, suffix) : QPixmap();
}

void assignSingleBookIcon(QtPixmapButton& button, std::string_view name, const QColor& background,
                          std::string_view prefix, std::string_view suffix) {
    QPixmap icon = bookCreateIcon(name, background, prefix, suffix);
    if (icon.isNull()) icon = bookCreateIcon(kDefaultBookIcon, background, prefix, suffix);

    if (!icon.isNull()) {
        button.setPixmap(icon);
    } else if (const int size = leadingInt(prefix); size > 0) {
        // With not even a default icon, the number at the start of the prefix sizes the button:
        // "57_" makes it 57 by 57, so it keeps its space.
        button.setFixedSize(size, size);
    }
    button.setToolTip(QCoreApplication::translate("BookIcons", "Homepage des Verlags"));
}
