/*
 * Lists the books that can be updated, keeps one of them current and installs update files. The
 * list is filled once, by the constructor, and current_ equal to its size means that no book is
 * chosen. The file name follows the chosen book and is saved when the object goes. doUpdate uses
 * none of this state: it unpacks into the data folder, checks what came out and clears the new
 * files away if the update does not go through.
 */
#include "install/maintenance/updatebooks.h"

#include <QDir>
#include <QSet>

#include "base/files/fullfilename.h"
#include "base/messages/messageids.h"
#include "base/util/ascii.h"
#include "base/util/latin1.h"
#include "bookdb/registry/bookids.h"
#include "config/settings/profile.h"
#include "config/system/webutils.h"
#include "install/dialogs/updatebooksdlg.h"
#include "install/installhost.h"
#include "install/installmessages.h"
#include "install/installmode.h"
#include "protocol/localdatabaseprot.h"
#include "storage/files/datafilenames.h"
#include "viewer/util/qtext.h"
#include "viewer/widgets/uimessagebox.h"

namespace {

constexpr std::string_view kSection = "Settings";
constexpr std::string_view kLastUpdatePathKey = "LastUpdatePath";
constexpr char kUpdateExtension[] = "bup";

constexpr int kChooseBookFirst = 242;
constexpr const char* kBookNotInstalled =
    "Diese Aktualisierung gehört zu einem Buch, das nicht installiert ist."_l1;

std::string updateStateOf(const std::string& book) {
    const auto date = LocalDatabaseProt::getLastUpdateDate(book);
    // A missing date and a year of 0 or less both count as never updated.
    if (!date || date->year <= 0) return loadString(msg::kNeverUpdated);

    std::string state;
    formatString(state, msg::kUpdateDate, date->month, date->year);
    return state;
}

// Keeps the folder of the last file and changes the name: "/a/old.bup" and the book "xyz" give
// "/a/xyz.bup". Without a folder, or with only the leading slash, the bare "xyz.bup" is proposed.
std::string proposedFile(const std::string& lastFile, const std::string& book) {
    const std::size_t slash = lastFile.rfind('/');
    if (slash == 0 || slash == lastFile.npos) return book + '.' + kUpdateExtension;
    return getFullFileName(lastFile.substr(0, slash), book, kUpdateExtension);
}

QSet<QString> filesIn(const std::string& folder) {
    const QStringList names =
        QDir(fromPath(folder)).entryList(QDir::Files | QDir::Hidden, QDir::Unsorted);
    return {names.begin(), names.end()};
}

bool isInstalled(const std::string& book) {
    if (book.empty())
        showInstallError(msg::kUpdateFileBroken);
    else if (!bookid::isPublished(LocalDatabaseProt::getLexId(book)))
        showInstallError(kBookNotInstalled);
    else
        return true;
    return false;
}

// An update that is newer than the book goes ahead without a question. Otherwise every answer
// except No installs it again.
bool isNewerOrWanted(const std::string& date, const std::string& book) {
    return LocalDatabaseProt::isUpdateOlder(date, book) ||
           UIMessageBox::show(msg::kUpdateAlreadyInstalled, UIMessageBox::YesNo,
                              UIMessageBox::Error) != UIMessageBox::ResultNo;
}

bool install(const std::string& date, const std::string& book) {
    // Keeps the database closed until installUpdate has returned, and opens it again on success
    // and failure alike.
    const InstallMode mode(*DBAdminInterface::getDBAdmin());
    return LocalDatabaseProt::installUpdate(date, book);
}

}  // namespace

UpdateBooks::UpdateBooks()
    : fileName_(ascii::trimmed(getProfilePath(kSection, kLastUpdatePathKey))) {
    init();
}

UpdateBooks::~UpdateBooks() {
    writeProfileString(kSection, kLastUpdatePathKey, fileName_);
}

void UpdateBooks::init() {
    const int count = LocalDatabaseProt::getUpdateableBookCount();
    if (count <= 0) return showInstallError(msg::kNoBooksToUpdate);

    for (int index = 0; index < count; ++index) {
        const std::string title = LocalDatabaseProt::getUpdatableBookTitle(index);
        // Books without a title are left out, so positions in books_ can differ from those of
        // LocalDatabaseProt. With the titles "A", "" and "B", the last has index 1 here and 2
        // there.
        if (title.empty()) continue;
        books_.push_back({LocalDatabaseProt::getUpdatableBookShortName(index),
                          std::string(ascii::trimmed(title))});
    }
}

int UpdateBooks::showModalUIDialog() {
    return UpdateBooksDlg(InstallHost::current().mainWindow()).execWithInit(this);
}

// An index past the end is cut to the size of the list, so repeated calls of getNextBookTitle stay
// at the end. The title is untouched when the answer is false.
bool UpdateBooks::moveTo(std::size_t index, std::string& title) {
    current_ = std::min(index, books_.size());
    if (current_ == books_.size()) return false;
    title = books_[current_].title;
    return true;
}

bool UpdateBooks::getFirstBookTitle(std::string& title) {
    return moveTo(0, title);
}

bool UpdateBooks::getNextBookTitle(std::string& title) {
    return moveTo(current_ + 1, title);
}

std::string UpdateBooks::getBookName(int index) {
    // A negative index, as for an empty choice, becomes the position past the end. One that is too
    // large is caught by the range check in getBookName.
    current_ = index < 0 ? books_.size() : index;
    return getBookName();
}

std::string UpdateBooks::getBookName() const {
    return current_ < books_.size() ? books_[current_].name : std::string();
}

bool UpdateBooks::bookSelectionChanged(int index) {
    const std::string book = getBookName(index);
    updateState_ = updateStateOf(book);
    // Builds on the previous proposal, so the folder survives a change of book.
    fileName_ = proposedFile(fileName_, book);
    return true;
}

void UpdateBooks::downloadUpdateFile() const {
    const std::string book = getBookName();
    if (book.empty()) return showInstallError(kChooseBookFirst);

    const std::string address = LocalDatabaseProt::getBookspecificUpdateURL(book);
    if (address.empty()) return showInstallError(msg::kNoUpdateUrl);
    browseURL(address.c_str());
}

bool UpdateBooks::updateBook(std::string_view path) {
    // Remembered before the attempt, so the path is also kept when the update fails.
    fileName_ = ascii::trimmed(path);
    if (!doUpdate(fileName_)) return false;
    UIMessageBox::show(msg::kUpdateDone, UIMessageBox::Ok, UIMessageBox::Information);
    return true;
}

bool UpdateBooks::doUpdate(const std::string& path) {
    if (!mayChangeBooks()) return false;

    const std::string folder = GetFullReadFileName("data");
    // Must be taken before unpacking, because only the difference tells which files are new. With
    // A and B before and A, B and C after, only C is removed on failure.
    const QSet<QString> before = filesIn(folder);
    std::string firstMember, date;
    if (!LocalDatabaseProt::unpackUpdateFiles(path, folder, firstMember, date)) return false;
    const QSet<QString> unpacked = filesIn(folder) - before;

    const std::string book = LocalDatabaseProt::getUpdateBookName(firstMember);
    // The order matters: the date is compared only for a book that is known to be installed, and
    // the database is closed only after the user has had a say.
    if (isInstalled(book) && isNewerOrWanted(date, book) && install(date, book)) return true;

    for (const QString& name : unpacked)
        QDir(fromPath(folder)).remove(name);
    return false;
}
