/*
 * Answers a request for a picture with the bytes of its file, handed to the receiver within the
 * same call. The name in the request chooses the route: a prefix marks pictures that lie outside
 * the book's own store, and the features of the edition decide between the program's files and the
 * book's for the rest. Each route gives back an empty optional when it finds nothing, and the
 * request then ends without a callback. Nothing is kept here between two requests.
 */
#include "facade/kelvoserver.h"

#include <algorithm>
#include <optional>

#include "base/files/fileutils.h"
#include "base/files/pathutils.h"
#include "base/files/wholefile.h"
#include "base/hooks/databasefactory.h"
#include "base/records/objconst.h"
#include "base/util/ascii.h"
#include "bookdb/highleveldatabase.h"
#include "protocol/files/datafolders.h"
#include "protocol/localdatabaseprot.h"
#include "storage/files/datafilenames.h"

namespace {

using Bytes = std::optional<std::string>;

constexpr std::string_view kExternalPrefix = "ExternalPicture_";

/// Many books use these, and the installation may have its own.
bool isCommonSymbol(std::string_view name) {
    constexpr std::string_view kFiles[] = {"warn.bmp", "speaker.bmp", "speakers.bmp", "del.bmp",
                                           "euro.bmp"};
    return name == "PictureLink" || name == "EntryLink" ||
           std::ranges::count(kFiles, ascii::lowered(name)) > 0;
}

std::string folderOfBook(const ObjectPtr& entry) {
    const int bookId = LocalDatabaseProt::getLexId(entry);
    // A negative id is not looked up at all. That case and a book that is not found both end in an
    // empty folder.
    const auto* book = bookId < 0 ? nullptr : LocalDatabaseProt::LocalDB->findBook(bookId);
    return book ? getPathFromFileName(book->descriptionPath) : "";
}

/// The path comes from the entry, so it must not lead to just any of the user's files.
Bytes readExternalPicture(std::string_view path, const ObjectPtr& entry) {
    const std::optional<std::string> file = findDataFile(path, folderOfBook(entry));
    Bytes bytes = file ? readWholeFile(*file, kLargeFileLimit) : std::nullopt;
    // An empty file counts as no picture, so that the receiver does not get a delivery of zero
    // bytes.
    if (bytes && bytes->empty()) return std::nullopt;
    return bytes;
}

Bytes readFromBook(const std::string& name, const ObjectPtr& entry) {
    if (isCommonSymbol(name)) {
        // For a common symbol a loose file wins over the one in the book. Without an entry there
        // is no book to fall back on, so the result of this read is final, even if it is nothing.
        Bytes loose = LocalDatabaseProt::readFileNormal(name);
        if (loose || !entry) return loose;
    }
    return LocalDatabaseProt::readFromFileSystem(entry, name);
}

/// The multimedia edition keeps all such pictures among the program's own files.
Bytes readFromProgram(const std::string& name) {
    if (name == "QuizTitle.bmp" || name == "Quiz.bmp" ||
        ascii::startsWithIgnoringCase(name, "icontyp")) {
        return LocalDatabaseProt::readFromFileSystem("ressource\\" + name);
    }

    const std::string member = "inline_" + getFilenameFromPath(name);
    const std::string updated = GetFullReadFileName(member, {}, "data/update");
    // A file in the update folder hides the member of the same name.
    Bytes bytes = fileExists(updated) ? LocalDatabaseProt::readFileNormal(updated)
                                      : LocalDatabaseProt::readFromFileSystem(member);
    // The ending of the requested name decides, not the content. The conversion replaces the bytes
    // in place.
    if (bytes && !databaseFactory()->supportJPGsDirectly() &&
        ascii::endsWithIgnoringCase(name, ".jpg")) {
        LocalDatabaseProt::convertJPGToBMP(*bytes);
    }
    return bytes;
}

Bytes readObject(const std::string& name, const ObjectPtr& entry) {
    if (name.starts_with(kExternalPrefix)) {
        return readExternalPicture(name.substr(kExternalPrefix.size()), entry);
    }
    return databaseFactory()->supportQR7MXDatabaseFeatures() ? readFromProgram(name)
                                                             : readFromBook(name, entry);
}

}  // namespace

void KELVOServer::requestObject(std::string_view request, const ObjectDocumentInfo& document,
                                ObjectReceiver& receiver) {
    const Object record(request);
    if (Bytes bytes = readObject(record.field(rsHintEq), document.objectPtr())) {
        receiver.objectReceived(std::move(*bytes), record.field("Params="),
                                ObjectReceiver::ReceiverStatus::Delivered);
    }
}
