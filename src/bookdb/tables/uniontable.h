#pragma once

#include <map>
#include <vector>

#include "bookdb/tables/booktable.h"

/// A book table whose members are other tables of the `BookTablesList`. Without members it stands
/// for the desk; the temporary union then stands for the temporary desk.
class UnionTable : public BookTable {
public:
    UnionTable() = default;
    UnionTable(const UnionTable&) = default;
    /// Takes the members only: id and title stay.
    UnionTable& operator=(const UnionTable& other);

    bool isTableActive(unsigned tableId) const;
    void activateTable(unsigned tableId, int flag);

    bool isBookMarkedAsActive(unsigned bookId) const override;
    void setEmpty() override;
    bool isEmpty() const override;
    bool sameContent(const UnionTable& other) const;

    /// Adds at most `count` members from the section.
    bool load(std::string_view section, unsigned count) override;
    bool save(std::string_view section) override;
    virtual const char* iniMarkedTable() const { return "Table%d"; }

private:
    /// Ascending.
    std::vector<int> memberIds() const;
    const BookTable& fallbackDesk() const;

    /// Flags by table id. Sparse, since the ids come from the settings.
    std::map<unsigned, int> activeTables_;
};
