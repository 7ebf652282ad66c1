/*
 * Removes the books whose ids are set in a selection. Lists go by index through getBookInfo, while
 * a selection goes by id, so the two must not be mixed. doUninstall first gathers ids and titles,
 * then asks and removes book by book, and remove closes the database for one book at a time.
 */
#include "install/maintenance/uninstallbook.h"

#include <algorithm>
#include <vector>

#include "base/messages/appstrings.h"
#include "base/messages/messageids.h"
#include "base/util/ascii.h"
#include "bookdb/registry/bookids.h"
#include "install/dialogs/uninstallbookdialog.h"
#include "install/installhost.h"
#include "install/installmessages.h"
#include "install/installmode.h"
#include "viewer/widgets/uimessagebox.h"

namespace {

// Every answer except No counts as consent.
bool userConfirmsRemoval(const std::string& title) {
    std::string question;
    formatString(question, msg::kAskUninstallBook, title.c_str());
    return UIMessageBox::show(question, UIMessageBox::YesNo, UIMessageBox::Information) !=
           UIMessageBox::ResultNo;
}

}  // namespace

int UninstallBook::showModalUIDialog() {
    return UninstallBookDialog(InstallHost::current().mainWindow()).execWithInit(this);
}

int UninstallBook::getBooksCnt() const {
    return static_cast<int>(admin_.getBookObjects().size());
}

bool UninstallBook::getBookInfo(int index, int& id, std::string& title) const {
    if (index < 0 || index >= getBooksCnt()) return false;
    const BookObject& book = std::next(admin_.getBookObjects().begin(), index)->second;
    id = book.getBookID();
    title = ascii::trimmed(book.getBookTitle());
    return true;
}

InfiniteBitfield UninstallBook::emptySelection() const {
    int highestId = 0;
    for (const auto& [name, book] : admin_.getBookObjects())
        highestId = std::max(highestId, book.getBookID());
    // One more than the highest id, because the bits count from 0: ids 3 and 12 need 13 bits.
    // Without books one bit remains.
    return {highestId + 1, 0};
}

int UninstallBook::doUninstall(const InfiniteBitfield& selection) {
    if (!mayChangeBooks()) return 0;

    // Each removal renumbers the books.
    std::vector<std::pair<int, std::string>> selected;
    std::string title;
    for (int index = 0, id = 0; getBookInfo(index, id, title); ++index) {
        if (selection[id]) selected.emplace_back(id, title);
    }

    int removed = 0;
    for (const auto& [id, name] : selected) {
        // A refusal skips this book only, and the rest are still asked about.
        if (!userConfirmsRemoval(name)) continue;
        if (remove(id))
            ++removed;
        else
            showInstallError(msg::kUninstallIncomplete);
    }
    return removed;
}

bool UninstallBook::remove(int id) {
    // Asked while the book is still registered. The slot is the last digit of the id, so an id
    // ending in 3 sets bit 3.
    if (id >= bookid::kFirstLocalUserBook && admin_.isUserBook(id))
        uninstalledUserbooks.setBit(id % kUserBookSlots, 1);

    // Lives until removeBook has returned, so the database is open again before the next question.
    const InstallMode mode(admin_);
    return admin_.removeBook(id);
}
