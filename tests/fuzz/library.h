#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bookdb/tables/booktableslist.h"
#include "support/recordedcallback.h"
#include "support/recordedprompts.h"
#include "support/testfactory.h"

namespace fuzz {

/// The sample library in the sandbox, less its large pictures, and a way back to how it was.
class Library {
public:
    Library();

    static std::string dataPath(std::string_view name = {});

    /// Takes the sandbox as it is now for the state to come back to.
    void remember();

    /// Answers the paths of the files that had been made, changed or deleted.
    std::vector<std::string> restore() const;

    support::TestFactory edition;

private:
    std::map<std::string, std::string> files_;
};

/// The engine, running on the library while this lives, with a user who declines every question.
class Engine {
public:
    Engine();
    ~Engine();

    /// Lets go of what has been shown and said.
    void forget();

    /// Does with a book what a reader does: opens its chapters, searches, reads and turns pages.
    void read(std::string_view book);

private:
    support::RecordedPrompts prompts_;
    support::RecordedCallback callback_;
    BookTablesList tables_;
};

}  // namespace fuzz
