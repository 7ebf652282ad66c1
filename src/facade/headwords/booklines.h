#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "storage/hierarchy/hierarchynode.h"

class ContentsWalk;
class LargePageBlocks;

/// The documents of a published book's list, as a walk through its table of contents meets them,
/// kept in memory in stretches ("chunks") that searches and reading fill as they reach them. Each
/// document holds the head of its key, its entry point and type, and its key and title in the
/// chunk's own characters. Chunks never move or change once made: what points into them stays
/// valid while the table lives.
///
/// A table belongs to one table of contents as it is (its `identity()`), one list type and the
/// edition's judgement, and to the thread that made it, as the tables of contents' own caches do.
/// It is kept only where reading it gives what the walk gives: each document that it holds is the
/// one that its entry point leads to, and a step back from each undoes the step to it. Where a
/// walk breaks that, the table is given up (`isSound()` false) and the walk serves alone.
class BookLines {
public:
    /// How a document takes part in the list; see `ContentsWalk::Document`.
    enum class Kind : std::uint8_t { kSkipped, kKeyOnly, kListed, kUnderKeyBefore };

    struct Document {
        std::uint64_t keyHead;
        std::uint32_t entryPoint;
        std::uint32_t keyAt;
        std::uint32_t titleAt;
        /// Where the node stands in the file.
        std::uint32_t block;
        std::uint16_t titleLength;
        std::uint8_t keyLength;
        std::uint8_t index;
        std::uint8_t type;
        Kind kind;
        /// Whether the title search passes over it to the document after it.
        bool isPassedOver;
    };

    struct Chunk;
    struct FreeChunk {
        void operator()(Chunk* chunk) const;
    };

    /// A document of the table; `index` may stand one behind either end of its chunk, where
    /// reading goes on in the chunk next to it. A null chunk stands at the end of the list.
    struct Place {
        Chunk* chunk = nullptr;
        std::int32_t index = 0;

        explicit operator bool() const { return chunk != nullptr; }
        bool operator==(const Place&) const = default;
    };

    /// The table kept for the walk's book as it is now, made where none is; null where none can
    /// be kept.
    static std::shared_ptr<BookLines> of(const ContentsWalk& walk);

    /// Of all tables of this thread: the bytes that they hold, and the most that they may. All
    /// the lines of 100,000 headwords, with the searches of a thousand texts, take more than 12
    /// megabytes. Past the most, tables that are asked for still keep what they hold, but grow no
    /// more: where they hold nothing, the walk serves.
    static std::size_t keptBytes();
    static constexpr std::size_t kMostKeptBytes = 12 << 20;
    /// Lets go of all tables of this thread.
    static void forgetAll();
    /// Whether tables are kept on this thread, for tests that compare them with the walk alone.
    static void setKept(bool isKept) { isKept_ = isKept; }

    BookLines(const BookLines&) = delete;
    BookLines& operator=(const BookLines&) = delete;
    ~BookLines();

    std::uint64_t identity() const { return identity_; }
    bool isSound() const { return isSound_; }
    /// Whether the caller may read it here and now.
    bool serves(const ContentsWalk& walk) const;

    /// Where reading begins for a key: the title search's answer, from the searches made before
    /// wherever they tell it, else from a search now. A null place where the search finds no
    /// document; none where the table cannot tell.
    std::optional<Place> find(const ContentsWalk& walk, std::string_view key);

    /// The document at a place that stands in its chunk, or in the chunk that reading from it
    /// reaches in that direction, which is filled where it is not yet; a null place at the end.
    /// None where the table cannot tell.
    std::optional<Place> settle(const ContentsWalk& walk, Place place, bool forward);

    static const Document& at(Place place);
    /// Has the document at a place that stands in its chunk, and the chunk, fetched into the
    /// processor's cache while other work goes on, as they are read soon.
    static void prefetch(Place place);
    static std::string_view keyOf(Place place);
    static std::string_view titleOf(Place place);
    static Place next(Place place, bool forward) {
        return {place.chunk, place.index + (forward ? 1 : -1)};
    }
    /// The entry point of the document that reading from a place reaches in that direction; 0 at
    /// the end.
    static std::uint32_t entryPointAt(Place place, bool forward);

    /// For tests: the number of chunks made, and of the documents that they hold.
    std::size_t chunkCount() const { return chunks_.size(); }
    std::size_t documentCount() const;

private:
    struct Probe;
    class Store;

    BookLines(std::uint64_t identity, unsigned judgement, std::shared_ptr<LargePageBlocks> blocks);

    /// The place of a document found by the walk, filling a chunk from it where it lies in none.
    std::optional<Place> placeOf(const ContentsWalk& walk, const HierarchyNode& node, bool forward);
    /// A chunk of those documents, with their characters behind them.
    Chunk* makeChunk(std::span<const Document> documents, std::string_view characters);
    /// A chunk that begins with `node` and goes on from there in one direction.
    Chunk* fill(const ContentsWalk& walk, const HierarchyNode& node, bool forward);
    /// Whether the document before the one at a place is one that the title search passes over.
    static bool followsPassedOver(Place place);
    /// Where a text stands, or would stand, among the remembered searches.
    std::size_t probeAt(std::uint64_t head, std::string_view key) const;
    /// The answer that the remembered searches give a text at that place, where they tell it.
    std::optional<Place> rememberedAnswer(std::size_t at, std::uint64_t head,
                                          std::string_view key) const;
    /// Remembers a title search's answer at that place, while there is room.
    void remember(std::size_t at, std::uint64_t head, std::string_view key, Place answer,
                  bool isFoundByText);
    std::string_view probeText(std::size_t at) const;
    /// The chunk whose documents' entry points span the entry point; else where one would go.
    std::size_t chunkAt(std::uint32_t entryPoint) const;
    void giveUp();
    /// Whether the store of this thread lets the table grow; one that it has let go does not.
    bool hasRoom() const;
    void count(std::size_t bytes);

    static inline thread_local bool isKept_ = true;

    std::uint64_t identity_;
    unsigned judgement_;
    std::thread::id thread_;
    /// Whether the store of this thread counts its bytes.
    bool isCounted_ = true;
    std::uint64_t lastUse_ = 0;
    bool isSound_ = true;
    /// Whether the last document looked for lay in no chunk, and none could be made for want of
    /// room.
    bool isRefused_ = false;
    /// The blocks that the chunks are made in, and how much of the last one they fill.
    std::shared_ptr<LargePageBlocks> blocks_;
    std::vector<void*> takenBlocks_;
    std::size_t blockUsed_ = 0;
    /// By entry point; they span no entry point twice.
    std::vector<std::unique_ptr<Chunk, FreeChunk>> chunks_;
    /// The same, in the order made.
    std::vector<Chunk*> numbered_;
    /// The title searches made, by their text, and where their texts stand in `probeTexts_`.
    std::vector<Probe> probes_;
    std::vector<std::uint32_t> probeTextsAt_;
    std::string probeTexts_;
    std::size_t bytes_ = 0;
};
