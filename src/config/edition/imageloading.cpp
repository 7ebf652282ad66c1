/*
 * Turns the name of a picture into a decoded `QImage`. Each source delivers the bytes of a file,
 * or nothing, and `decode` hands them to Qt.
 */
#include "config/edition/imageloading.h"

#include <QImage>

#include "base/files/safenames.h"
#include "base/files/wholefile.h"
#include "base/hooks/bookservices.h"
#include "storage/files/datafilenames.h"

namespace {

bool decode(const std::optional<std::string>& bytes, QImage& image) {
    // Missing bytes and bytes that Qt cannot read give the same answer, so a broken picture in one
    // place does not keep the next from being tried.
    return bytes && image.loadFromData(QByteArrayView(*bytes));
}

bool loadFromDataFolder(const char* name, QImage& image) {
    if (!staysInsideFolder(name)) return false;
    return decode(readWholeFile(GetFullReadFileName(name, {}, "data"), kLargeFileLimit), image);
}

}  // namespace

bool tryloadImage(const char* name, QImage& image) {
    BookServices& books = BookServices::current();
    return name &&
           (loadFromDataFolder(name, image) || decode(books.readApplicationFile(name), image) ||
            decode(books.readFileOfShownEntry(name), image));
}

bool tryloadImage(const ObjectPtr& object, const char* name, QImage& image) {
    return name && decode(BookServices::current().readBookFile(object, name), image);
}
