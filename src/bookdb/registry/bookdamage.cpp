#include "bookdb/registry/bookdamage.h"

#include "base/files/pathutils.h"
#include "base/hooks/databasefactory.h"
#include "base/hooks/userprompts.h"
#include "base/messages/appstrings.h"
#include "base/messages/messageids.h"
#include "base/messages/pathtexts.h"
#include "base/strings/stdstringutils.h"
#include "base/util/latin1.h"
#include "bookdb/registry/lexdescription.h"

namespace {

/// The personal database and the user's dictionaries, of a station or of the network, cannot be
/// installed again, only restored.
constexpr const char* kPersonalPartsDamaged =
    "Teile Ihrer persönlichen Daten, %s, sind beschädigt und konnten nicht gelesen werden. Was "
    "darin steht, wird nicht gezeigt. Stellen Sie Ihre persönlichen Daten über den Menüpunkt "
    "Datei/Persönliche Daten wiederherstellen aus einer Sicherung wieder her."_l1;

/// Names the book, and in brackets the file. A book whose description is damaged is not loaded,
/// and the message for that names the description alone. In UTF-8.
std::string damageText(const LexiconSingleFileDescription* book, const std::string& path) {
    if (!book || book->descriptionPath == path)
        return formatWithPaths(
            findMessageText(static_cast<int>(databaseFactory()->getIDS_BOOK_BROKEN())), path);

    // The title is no path, and may hold any byte: it goes in after the text is UTF-8, as the
    // file's name does.
    const std::string& name = book->title.empty() ? book->shortName : book->title;
    const std::string named =
        utf8FromLatin1(name) + " (" + shownPath(getFilenameFromPath(path)) + ")";
    std::string text;
    if (bookid::isDefaultDatabase(book->id) || bookid::isUserBook(book->id)) {
        text = kPersonalPartsDamaged;
        replace(text, "%s", kPathMarks[0]);
    } else {
        formatString(text, msg::kBookPartsDamaged, kPathMarks[0]);
    }
    text = utf8FromLatin1(text);
    replace(text, kPathMarks[0], named);
    return text;
}

}  // namespace

void BookDamage::fileDamaged(const std::string& path) {
    const LexiconSingleFileDescription* book = registry_.bookOwningFile(path);
    if (!told_.insert(book ? book->descriptionPath : path).second) return;

    const std::string caption =
        loadString(static_cast<int>(databaseFactory()->getIDS_ERR_CAPTION()));
    UserPrompts::current().tellUtf8Later(damageText(book, path), caption,
                                         UserPrompts::Icon::Warning);
}
