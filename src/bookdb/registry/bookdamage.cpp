#include "bookdb/registry/bookdamage.h"

#include "base/files/pathutils.h"
#include "base/hooks/databasefactory.h"
#include "base/hooks/userprompts.h"
#include "base/messages/appstrings.h"
#include "base/messages/messageids.h"
#include "base/messages/pathtexts.h"
#include "bookdb/registry/lexdescription.h"

namespace {

/// Names the book, and in brackets the file. A book whose description is damaged is not loaded,
/// and the message for that names the description alone. In UTF-8.
std::string damageText(const LexiconSingleFileDescription* book, const std::string& path) {
    if (!book || book->descriptionPath == path)
        return formatWithPaths(
            findMessageText(static_cast<int>(databaseFactory()->getIDS_BOOK_BROKEN())), path);

    const std::string& name = book->title.empty() ? book->shortName : book->title;
    const std::string named = name + " (" + kPathMarks[0] + ")";
    std::string text;
    formatString(text, msg::kBookPartsDamaged, named.c_str());
    return withPaths(text, {getFilenameFromPath(path)});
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
