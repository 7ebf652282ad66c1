#pragma once

#include <string>

#include "bookdb/tables/infinitebitfield.h"
#include "install/dialoglogic.h"

class DBAdminInterface;

/// Removes books, with their files and annotations. They are indexed in the order of their short
/// names.
class UninstallBook final : public InstallDialogLogic {
public:
    static constexpr int kUserBookSlots = 10;

    /// The numbers of the user books that were removed during this run.
    static inline InfiniteBitfield uninstalledUserbooks{kUserBookSlots, 0};

    explicit UninstallBook(DBAdminInterface& admin) : admin_(admin) {}

    int showModalUIDialog() override;

    int getBooksCnt() const;
    /// False, leaving both alone, for an index out of range. The title is Latin-1.
    bool getBookInfo(int index, int& id, std::string& title) const;

    /// An empty selection that has a bit for the id of every book.
    InfiniteBitfield emptySelection() const;

    /// Asks about each selected book, and answers how many were removed.
    int doUninstall(const InfiniteBitfield& selection);

private:
    bool remove(int id);

    DBAdminInterface& admin_;
};
