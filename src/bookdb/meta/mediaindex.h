#pragma once

#include <array>
#include <bitset>
#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "base/strings/textref.h"

/// The media entries of a book (docs/formats/media-index.md), with a filter by type and category.
/// Each has a virtual entry point, under which it is shown, and a physical one, where its data is.
class MediaIndex {
public:
    static constexpr int kNotFound = -1;

    /// A closed range of entry points; empty at first.
    struct Bounds {
        int min = std::numeric_limits<int>::max();
        int max = 0;

        bool holds(int entryPoint) const { return min <= entryPoint && entryPoint <= max; }
        void include(int entryPoint);
    };

    /// Reads the index of a book's short name, or the file of that name. It is read, or found
    /// missing, once; only a damaged file is tried again.
    bool initializeFromFile(TextRef name);

    /// `types` is the media word of the search options; `categories` is ";3;7;", or for all of them
    /// empty or ".". The filter holds until it is set again.
    void setMediaTypeAndCategory(std::uint32_t types, TextRef categories);
    /// Also sets the filter to these types and all categories.
    int getMediaCount(std::uint32_t types);

    /// The virtual entry points that pass the filter; 0 at the end.
    int getFirstMedia();
    int getNextMedia();

    /// Whether the entry, by either entry point, is shown and passes the filter. Without an index
    /// every entry does.
    bool isValidMediaSearchResult(int entryPoint) const;
    /// Whether this edition hides the entry, by either entry point.
    bool isForbiddenEntryPoint(int entryPoint) const { return hidden_.contains(entryPoint); }

    /// `kNotFound` also for an entry without a type or a category.
    int getMediaType(int virtualEntryPoint) const;
    int getCategorie(int virtualEntryPoint) const;
    bool isLowerRelevanceItem(int virtualEntryPoint) const;

    int findPhyiscalEntrpt(int virtualEntryPoint) const;
    /// Knows only physical entry points that are not below any virtual one.
    int findVirtualEntrpt(int physicalEntryPoint) const;

    const Bounds& virtualBounds() const { return virtualBounds_; }
    const Bounds& physicalBounds() const { return physicalBounds_; }

private:
    static constexpr std::uint8_t kNone = 255;

    struct Record {
        int virtualEntryPoint;
        int physicalEntryPoint;
        std::uint8_t type;
        std::uint8_t category;
    };
    using RecordNumbers = std::unordered_map<int, std::size_t>;

    static std::optional<std::vector<Record>> parse(std::string_view file);
    void adopt(std::vector<Record> records);
    const Record* find(const RecordNumbers& numbers, int entryPoint) const;
    bool passes(const Record& record) const;

    enum class State { Unread, Missing, Loaded };
    State state_ = State::Unread;

    std::vector<Record> records_;
    RecordNumbers byVirtual_;
    RecordNumbers byPhysical_;
    std::unordered_map<int, int> physicalToVirtual_;
    std::unordered_set<int> hidden_;
    Bounds virtualBounds_;
    Bounds physicalBounds_;
    std::array<int, 256> typeCounts_{};

    std::bitset<256> selectedTypes_;
    std::bitset<256> selectedCategories_;
    bool allTypes_ = true;
    bool allCategories_ = true;
    std::size_t nextRecord_ = 0;
};
