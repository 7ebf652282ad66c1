#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/hooks/utilsfactory.h"
#include "bookdb/registry/bookdescription.h"
#include "facade/headwords/headwordsource.h"
#include "facade/headwords/headwordtitles.h"

/// The longest part of a title that makes its key.
constexpr std::size_t kMaxTitleLength = 100;

/// The line type of a document with these internal flags.
std::uint8_t lineTypeOf(int flags);

/// One stretch of reading in a book's table of contents, which is open meanwhile.
class ContentsWalk {
public:
    using Contents = C_KelvoBaseHierarchy;

    /// Opens the table of contents for its own time, unless `isOpen`.
    ContentsWalk(const LexiconSingleFileDescription& book, int hierarchyType, bool isOpen);

    const Contents& contents() const { return contents_; }
    const LexiconSingleFileDescription& book() const { return book_; }
    int hierarchyType() const { return hierarchyType_; }

    /// What the edition lets judge a line and make its key, where nothing else does: none where
    /// that may change while the program runs, as the multimedia edition asks it and a list of
    /// hidden entry points about each document, or where an update's entries judge them.
    /// Inline, as the tables of lines ask it at every read of every book.
    std::optional<unsigned> steadyJudgement() const {
        if (hasMultimedia_ || contents_.updateInfo()) return std::nullopt;
        // The search form of a title depends on these too.
        const UtilsFactory* utilities = utilsFactory();
        const bool halfBlankDivides = utilities && utilities->ucsHalfBlankIsWordDivider();
        const bool hasRussianText = utilities && utilities->supportRussianText();
        return static_cast<unsigned>(hasCityTours_) |
               static_cast<unsigned>(hasInteractivities_) << 1 |
               static_cast<unsigned>(halfBlankDivides) << 2 |
               static_cast<unsigned>(hasRussianText) << 3;
    }
    std::uint32_t entryPointOf(const HierarchyNode& node) const {
        return contents_.getVirtualEntrpt(node);
    }

    /// The first document that is not below the key or, when there is none, the last one. The
    /// title search may end at a document that the edition hides, and its line is judged as any.
    /// `isFoundByKey` tells whether the title search for the key itself gave it.
    HierarchyNode find(std::string_view key, bool* isFoundByKey = nullptr) const;

    /// The neighbouring document; null at the list's end.
    HierarchyNode step(const HierarchyNode& from, bool forward) const;

    /// What a listed document's line holds besides its key. The title is valid until the next
    /// block is read.
    struct Listed {
        std::uint32_t entryPoint;
        std::uint8_t type;
        std::string_view title;
    };

    /// How a document takes part in the list, whatever the line before it.
    struct Document {
        enum class Kind : std::uint8_t {
            /// It has no line and leaves the key of the line before as it is.
            kSkipped,
            /// Its key stands in for the next unreadable titles, but it has no line.
            kKeyOnly,
            kListed,
            /// Its title cannot be read: it is listed under the key of the line before, if any.
            kUnderKeyBefore,
        };
        Kind kind = Kind::kSkipped;
        /// Of `kKeyOnly` and `kListed`; valid until the next key is made.
        std::string_view key;
        Listed listed{};
    };
    Document documentOf(const HierarchyNode& node) const;

    /// Nothing for a document that is not listed. `key` is that of the line before, which stands
    /// in for an unreadable title, and becomes this one's.
    std::optional<Listed> listedOf(const HierarchyNode& node, std::string& key) const;

    /// The line of a listed document, under `key`, its texts kept in `texts`.
    HeadwordLine lineOf(std::string_view key, const Listed& listed, LineTexts& texts) const {
        return {texts.keep(key), book_.id, listed.entryPoint, listed.type,
                texts.keep(listed.title)};
    }

private:
    bool isWordList() const;
    std::uint32_t offset() const;
    bool entrptInValidRange(std::uint32_t entryPoint) const;
    bool belongsToList(const HierarchyNode& node) const;
    bool isEnabled(const HierarchyNode& node) const;

    /// The entry that a continuation goes on with, else the continuation itself.
    HierarchyNode titleOwner(const HierarchyNode& continuation) const;

    std::string keyOf(std::string_view title) const;

    const LexiconSingleFileDescription& book_;
    const Contents& contents_;
    std::optional<OpenHierarchy> open_;
    int hierarchyType_;
    bool hasMultimedia_;
    bool hasCityTours_;
    bool hasInteractivities_;
    bool hidesNoTitle_;
};

/// A walk in `book`, where it has a table of contents and takes part; else none.
void startWalk(std::optional<ContentsWalk>& walk, const LexiconSingleFileDescription* book,
               int hierarchyType, bool isOpen);
