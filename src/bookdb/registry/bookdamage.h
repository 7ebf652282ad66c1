#pragma once

#include <set>
#include <string>

#include "base/hooks/damagereports.h"

class C_LexDescription;

/// Says once per book and run that a file of it is damaged, naming the book and the file. The
/// message waits until the event at hand is handled, since a reader may find the damage while the
/// window paints. Installed while it lives.
class BookDamage final : public DamageReports {
public:
    explicit BookDamage(const C_LexDescription& registry) : registry_(registry) { install(this); }

    void fileDamaged(const std::string& path) override;

private:
    const C_LexDescription& registry_;
    /// The description paths of the books already told of, or the file's own path for a file of
    /// no book.
    std::set<std::string> told_;
};
