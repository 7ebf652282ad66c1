#pragma once

#include <gmock/gmock.h>

#include <optional>

#include "bookdb/highleveldatabase.h"
#include "bookmaker/book/recoding.h"
#include "config/options/optionssearch.h"
#include "search/results/resultlist.h"
#include "support/sandbox.h"
#include "support/testfactory.h"

/// The edition, able to load its personal database also with the multimedia features on.
struct SearchEdition : support::TestFactory {
    const char* userbookLDFileName() const override { return "kelvo.ld"; }
    bool isEnabledPhysicalEntrypoint(int, unsigned entryPoint, int) const override {
        return entryPoint != disabledEntryPoint;
    }

    unsigned disabledEntryPoint = 0;
};

/// Searches the books of the data directory that the test has set up.
class SearchTest : public testing::Test {
protected:
    /// Book id and entry point.
    using Entry = std::pair<int, std::uint32_t>;
    using Entries = std::vector<Entry>;

    static constexpr SearchMode kFullText{.fullText = true};

    /// As at a start of the program.
    void load() {
        database_.emplace();
        ASSERT_TRUE(database_->GetLexiconCollection(HighLevelDataBase::CollectionFile()));
    }

    /// The query is UTF-8, and is sent with `options_`.
    std::unique_ptr<C_result_list> listFor(std::string_view query, const SearchMode& mode = {}) {
        std::string optionsText;
        options_.writeOptionsToString(&optionsText);
        std::unique_ptr<C_result_list> list;
        database_->set_search_values(list, bookmaker::toBookEncoding(query) + '\x01' + optionsText,
                                     mode);
        return list;
    }

    Entries search(std::string_view query, const SearchMode& mode = {}) {
        return entriesOf(listFor(query, mode).get());
    }

    static Entries entriesOf(const C_result_list* list) {
        Entries entries;
        while (const HitPtr hit = HighLevelDataBase::set_position(list, entries.size() + 1))
            entries.emplace_back(hit->bookId(), hit->entryPoint());
        EXPECT_EQ(entries.empty(), list == nullptr);
        return entries;
    }

    static COptionsSearch unranked() {
        COptionsSearch options;
        options.setRelevanceFeedbackSearch(false);
        return options;
    }

    SearchEdition edition_;
    std::optional<HighLevelDataBase> database_;
    COptionsSearch options_ = unranked();
};
