#include "viewer/icons/bookicons.h"

#include <map>

#include <QCoreApplication>
#include <QPainter>

#include "base/records/bookobject.h"
#include "base/util/numbers.h"
#include "protocol/localdatabaseprot.h"
#include "storage/files/datafilenames.h"
#include "viewer/images/qtimages.h"
#include "viewer/util/qtext.h"
#include "viewer/widgets/qtpixmapbutton.h"

namespace {

constexpr std::string_view kDefaultBook = "default";

using BookIconCache = std::map<std::string, QImage, std::less<>>;

QImage findIcon(std::string_view fileName) {
    QImage icon = readPicture(fromPath(GetFullReadFileName(fileName, {}, "data")));
    if (!icon.isNull()) return icon;

    const auto packed = LocalDatabaseProt::readFromFileSystem(fileName);
    if (packed) {
        icon = decodePicture(*packed);
        if (!icon.isNull()) return icon;
    }

    icon = readPicture(fromPath(fileName));
    // Short names come in upper case, and the built-in pictures are named in lower case.
    return icon.isNull() ? readPicture(":/images/" + fromLatin1(fileName).toLower()) : icon;
}

}  // namespace

QImage qtloadBookIcon(std::string_view fileName) {
    static BookIconCache cache;
    if (fileName.empty()) return {};
    if (const auto known = cache.find(fileName); known != cache.end()) return known->second;

    QImage icon = findIcon(fileName);
    if (!icon.isNull()) cache.emplace(fileName, icon);
    return icon;
}

std::string bookIconFilename(std::string_view name, std::string_view prefix,
                             std::string_view suffix) {
    return std::string(prefix).append(name).append(suffix).append(".bmp");
}

void bookDrawIcon(QPainter& painter, int x, int y, std::string_view name, std::string_view prefix,
                  std::string_view suffix) {
    QImage icon = qtloadBookIcon(bookIconFilename(name, prefix, suffix));
    if (icon.isNull()) icon = qtloadBookIcon(bookIconFilename(kDefaultBook, prefix, suffix));
    qtDrawImage(&painter, x, y, icon);
}

void bookDrawIcon(QPainter& painter, int x, int y, const BookObject* book, std::string_view prefix,
                  std::string_view suffix) {
    if (book) bookDrawIcon(painter, x, y, book->getBookName(), prefix, suffix);
}

QPixmap bookCreateIcon(std::string_view name, const QColor& background, std::string_view prefix,
                       std::string_view suffix) {
    const QImage icon = qtloadBookIcon(bookIconFilename(name, prefix, suffix));
    if (icon.isNull()) return {};

    QPixmap pixmap(icon.size());
    pixmap.fill(background);
    QPainter painter(&pixmap);
    qtDrawImage(&painter, 0, 0, icon);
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
    if (icon.isNull()) icon = bookCreateIcon(kDefaultBook, background, prefix, suffix);

    if (!icon.isNull()) {
        button.setPixmap(icon);
    } else if (const int size = leadingInt(prefix); size > 0) {
        button.setFixedSize(size, size);
    }
    button.setToolTip(QCoreApplication::translate("BookIcons", "Homepage des Verlags"));
}
