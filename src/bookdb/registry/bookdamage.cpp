#include "bookdb/registry/bookdamage.h"

#include "base/files/pathutils.h"
#include "base/hooks/databasefactory.h"
#include "base/hooks/userprompts.h"
#include "base/messages/appstrings.h"
#include "base/messages/messageids.h"
#include "bookdb/registry/lexdescription.h"

namespace {

/// Names the book, and in brackets the file. A book whose description is damaged is not loaded,
/// and the message for that names the description alone.
std::string damageText(const LexiconSingleFileDescription* book, const std::string& path) {
    std::string text;
    if (!book || book->descriptionPath == path) {
        formatString(text, static_cast<int>(databaseFactory()->getIDS_BOOK_BROKEN()), path.c_str());
        return text;
    }
    const std::string& name = book->title.empty() ? book->shortName : book->title;
    const std::string named = name + " (" + getFilenameFromPath(path) + ")";
    formatString(text, msg::kBookPartsDamaged, named.c_str());
    return text;
}

}  // namespace

void BookDamage::fileDamaged(const std::string& path) {
    const LexiconSingleFileDescription* book = registry_.bookOwningFile(path);
    if (!told_.insert(book ? book->descriptionPath : path).second) return;

    const std::string caption =
        loadString(static_cast<int>(databaseFactory()->getIDS_ERR_CAPTION()));
    UserPrompts::current().tellLater(damageText(book, path), caption, UserPrompts::Icon::Warning);
}
