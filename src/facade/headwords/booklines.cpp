#include "facade/headwords/booklines.h"

#include <algorithm>
#include <span>
#include <tuple>
#include <unordered_map>
#include <utility>

#include "base/memory/largepageblocks.h"
#include "base/strings/keyhead.h"
#include "facade/headwords/contentswalk.h"
#include "facade/headwords/incsearchresults.h"

namespace {

/// Whether the title search passes over the document to the one after it.
bool isPassedOver(const C_KelvoBaseHierarchy& contents, const HierarchyNode& node) {
    return isOutsideTitleOrder(contents.getInternalFlags(node)) || contents.isForbiddenEntry(node);
}

/// Documents read into a chunk at most, a block's worth in most books.
constexpr std::size_t kDocumentsPerChunk = 48;
/// Documents read into a table's first chunk at most. A list over many books reads one or two
/// lines from most of them, and a table that is read further fills its later chunks whole.
constexpr std::size_t kDocumentsInFirstChunk = 4;
/// Searches remembered by a table at most; past them it remembers no more.
constexpr std::size_t kMostProbes = 2048;
/// A table that has not been asked for while each table could have been asked this many times
/// is let go first.
constexpr std::uint64_t kLateUses = 8;
constexpr std::size_t kLongestProbe = 255;
constexpr std::size_t kLongestKey = 255;
constexpr std::size_t kLongestTitle = 65535;

/// The documents of these nodes as a chunk keeps them, their keys and titles one after the other
/// in `characters`; false where a key or title is longer than a chunk keeps.
bool documentsOf(const ContentsWalk& walk, std::span<const HierarchyNode> nodes,
                 std::vector<BookLines::Document>& documents, std::string& characters) {
    documents.reserve(nodes.size());
    for (const HierarchyNode& member : nodes) {
        const ContentsWalk::Document document = walk.documentOf(member);
        const std::optional<S_CompressedNodeIdx> place = member.place();
        const std::string_view title = document.listed.title;
        if (document.key.size() > kLongestKey || title.size() > kLongestTitle) return false;
        documents.push_back(BookLines::Document{
            .keyHead = keyHead(document.key),
            .entryPoint = walk.entryPointOf(member),
            .keyAt = static_cast<std::uint32_t>(characters.size()),
            .titleAt = static_cast<std::uint32_t>(characters.size() + document.key.size()),
            .block = place->blockOffset,
            .titleLength = static_cast<std::uint16_t>(title.size()),
            .keyLength = static_cast<std::uint8_t>(document.key.size()),
            .index = place->index,
            .type = document.listed.type,
            .kind = static_cast<BookLines::Kind>(document.kind),
            .isPassedOver = isPassedOver(walk.contents(), member),
        });
        characters.append(document.key);
        characters.append(title);
    }
    return true;
}

}  // namespace

/// A stretch of documents in one block of memory, with its documents and then their characters
/// behind it: a place tells where its document lies without a look at the chunk first.
struct BookLines::Chunk {
    /// Its place in the table's `numbered_`, which never changes.
    std::uint32_t number = 0;
    std::uint32_t size = 0;
    std::uint32_t charactersSize = 0;
    /// Whether it has a block of memory of its own, not one of the table's blocks.
    bool isOwnMemory = false;
    /// The documents that a step from the first back, and from the last on, leads to; null at
    /// the ends of the list.
    HierarchyNode before;
    HierarchyNode after;
    std::uint32_t beforeEntryPoint = 0;
    std::uint32_t afterEntryPoint = 0;
    bool isBeforePassedOver = false;
    /// The chunks that hold them, once reading has gone there.
    Chunk* previous = nullptr;
    Chunk* next = nullptr;

    const Document* document(std::size_t index) const {
        return reinterpret_cast<const Document*>(this + 1) + index;
    }
    Document* document(std::size_t index) { return reinterpret_cast<Document*>(this + 1) + index; }
    std::span<const Document> documents() const { return {document(0), size}; }
    std::string_view characters() const {
        return {reinterpret_cast<const char*>(document(size)), charactersSize};
    }
    std::uint32_t firstEntryPoint() const { return document(0)->entryPoint; }
    std::uint32_t lastEntryPoint() const { return document(size - 1)->entryPoint; }
};
static_assert(sizeof(BookLines::Chunk) % alignof(BookLines::Document) == 0);

void BookLines::FreeChunk::operator()(Chunk* chunk) const {
    const bool isOwnMemory = chunk->isOwnMemory;
    chunk->~Chunk();
    if (isOwnMemory) ::operator delete(chunk);
}

/// A title search made: the head of its text, and the place of its answer beside it, so that a
/// search by halves over them ends on the line that holds the answer. Where its text stands in
/// `probeTexts_` is in `probeTextsAt_` at the same index.
struct BookLines::Probe {
    static constexpr std::uint32_t kEnd = UINT32_MAX;

    std::uint64_t head;
    /// The answer's chunk in `numbered_`; `kEnd` at the end of the list.
    std::uint32_t chunk;
    std::uint8_t index;
    std::uint8_t textLength;
    /// Whether the search for the text itself found the answer, not one of the searches that
    /// stand in where it finds nothing.
    bool isFoundByText;

    bool isSameAnswer(const Probe& other) const {
        return chunk == other.chunk && (chunk == kEnd || index == other.index);
    }
};
static_assert(kDocumentsPerChunk <= UINT8_MAX && kLongestProbe <= UINT8_MAX);

/// The tables of one thread, by the book and what judges its lines.
class BookLines::Store {
public:
    using Key = std::tuple<std::uint64_t, int, int, unsigned, std::uint32_t, std::uint32_t>;

    Store() = default;
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;
    ~Store() {
        clear();
        isGone_ = true;
    }

    /// Null once the thread's store has gone at its end.
    static Store* ofThread() {
        if (isGone_) return nullptr;
        thread_local Store store;
        return &store;
    }

    std::shared_ptr<BookLines> find(const Key& key, unsigned judgement) {
        auto [kept, isNew] = tables_.try_emplace(key);
        if (isNew) {
            if (!blocks_) blocks_ = std::make_shared<LargePageBlocks>(kMostKeptBytes + (4 << 20));
            kept->second.reset(new BookLines(std::get<0>(key), judgement, blocks_));
        }
        kept->second->lastUse_ = ++clock_;
        return kept->second;
    }

    void count(std::size_t bytes) { bytes_ += bytes; }

    /// Whether a table may grow. Where the tables hold their most, those that no search has
    /// asked for of late are let go first, as the books that they belong to may be gone; the
    /// others keep what they have, as a list asks every book at each keystroke.
    bool hasRoom() {
        // No table can have been left unasked long enough before then.
        if (bytes_ >= kMostKeptBytes && clock_ < noneLateBefore_) return false;
        while (bytes_ >= kMostKeptBytes) {
            const std::uint64_t lately = kLateUses * tables_.size();
            auto oldest = std::ranges::min_element(
                tables_, {}, [](const auto& table) { return table.second->lastUse_; });
            if (oldest == tables_.end()) return false;
            if (oldest->second->lastUse_ + lately > clock_) {
                noneLateBefore_ = oldest->second->lastUse_ + lately;
                return false;
            }
            letGo(oldest);
        }
        return true;
    }

    std::size_t bytes() const { return bytes_; }

    void clear() {
        while (!tables_.empty())
            letGo(tables_.begin());
    }

private:
    struct Hash {
        std::size_t operator()(const Key& key) const {
            const auto [identity, book, type, judgement, start, size] = key;
            std::uint64_t hash = identity * 0x9E3779B97F4A7C15u;
            for (const std::uint64_t part :
                 {std::uint64_t(std::uint32_t(book)), std::uint64_t(std::uint32_t(type)),
                  std::uint64_t(judgement), std::uint64_t(start), std::uint64_t(size)}) {
                hash = (hash ^ part) * 0x9E3779B97F4A7C15u;
            }
            return static_cast<std::size_t>(hash ^ hash >> 29);
        }
    };

    void letGo(std::unordered_map<Key, std::shared_ptr<BookLines>, Hash>::iterator table) {
        bytes_ -= table->second->bytes_;
        noneLateBefore_ = 0;
        table->second->isCounted_ = false;
        tables_.erase(table);
    }

    std::unordered_map<Key, std::shared_ptr<BookLines>, Hash> tables_;
    /// Where the tables make their chunks, shared with them, as a table may outlive the store.
    std::shared_ptr<LargePageBlocks> blocks_;
    std::size_t bytes_ = 0;
    std::uint64_t clock_ = 0;
    /// While the tables hold their most: the time before which none has gone unasked long enough
    /// to be let go.
    std::uint64_t noneLateBefore_ = 0;
    // A plain value, which outlives the store at the thread's end.
    static inline thread_local bool isGone_ = false;
};

std::shared_ptr<BookLines> BookLines::of(const ContentsWalk& walk) {
    // The word lists come only with the multimedia edition, which judges its lines otherwise.
    const std::optional<unsigned> judgement = walk.steadyJudgement();
    if (!judgement || !isKept_ || walk.hierarchyType() != IncSearchResults::kHeadwords)
        return nullptr;
    Store* store = Store::ofThread();
    if (!store) return nullptr;
    const LexiconSingleFileDescription& book = walk.book();
    std::shared_ptr<BookLines> table =
        store->find({walk.contents().identity(), book.id, walk.hierarchyType(), *judgement,
                     book.mainStart, book.mainSize},
                    *judgement);
    return table->isSound_ ? table : nullptr;
}

std::size_t BookLines::keptBytes() {
    const Store* store = Store::ofThread();
    return store ? store->bytes() : 0;
}

void BookLines::forgetAll() {
    if (Store* store = Store::ofThread()) store->clear();
}

BookLines::BookLines(std::uint64_t identity, unsigned judgement,
                     std::shared_ptr<LargePageBlocks> blocks)
    : identity_(identity),
      judgement_(judgement),
      thread_(std::this_thread::get_id()),
      blocks_(std::move(blocks)) {}

BookLines::~BookLines() {
    chunks_.clear();
    for (void* block : takenBlocks_)
        blocks_->give(block);
}

bool BookLines::serves(const ContentsWalk& walk) const {
    return isSound_ && identity_ == walk.contents().identity() &&
           walk.steadyJudgement() == judgement_ && thread_ == std::this_thread::get_id();
}

std::optional<BookLines::Place> BookLines::find(const ContentsWalk& walk, std::string_view key) {
    const std::uint64_t head = keyHead(key);
    const std::size_t at = probeAt(head, key);
    if (const std::optional<Place> remembered = rememberedAnswer(at, head, key)) return remembered;

    bool isFoundByText = false;
    const HierarchyNode node = walk.find(key, &isFoundByText);
    Place answer;
    if (node) {
        const std::optional<Place> found = placeOf(walk, node, true);
        if (!found) return std::nullopt;
        answer = *found;
    }
    remember(at, head, key, answer, isFoundByText);
    return answer;
}

// By halves over the heads, which tell most texts apart; among those whose heads tie, a text no
// longer than a head is told by its length alone (the others that tie with it begin with it), so
// that the texts are read only where longer ones tie.
std::size_t BookLines::probeAt(std::uint64_t head, std::string_view key) const {
    const auto tiesFrom = std::ranges::lower_bound(probes_, head, {}, &Probe::head);
    const auto tiesTo = std::upper_bound(
        tiesFrom, probes_.end(), head,
        [](std::uint64_t wanted, const Probe& probe) { return wanted < probe.head; });
    const bool isShort = key.size() <= sizeof head;
    const auto isBelow = [&](const Probe& probe, std::string_view text) {
        return isShort ? probe.textLength < text.size()
                       : probeText(static_cast<std::size_t>(&probe - probes_.data())) < text;
    };
    return std::lower_bound(tiesFrom, tiesTo, key, isBelow) - probes_.begin();
}

std::optional<BookLines::Place> BookLines::rememberedAnswer(std::size_t at, std::uint64_t head,
                                                            std::string_view key) const {
    // Four to a line of the cache.
    static_assert(sizeof(Probe) == 16);
    const auto answerOf = [this](const Probe& probe) {
        return probe.chunk == Probe::kEnd ? Place{} : Place{numbered_[probe.chunk], probe.index};
    };
    if (at < probes_.size() && probes_[at].head == head &&
        (key.size() <= sizeof head ? probes_[at].textLength == key.size() : probeText(at) == key)) {
        return answerOf(probes_[at]);
    }
    // The title search answers a text between two others with the document that answers both:
    // each of its steps keeps the order of the texts, up to the title search that stands in
    // where it finds nothing. A document behind one that the search passes over may also be
    // reached from a group before its own, whose texts the search may run out of in between.
    if (at > 0 && at < probes_.size()) {
        const Probe& low = probes_[at - 1];
        const Probe& high = probes_[at];
        if (low.isFoundByText && high.isFoundByText && low.isSameAnswer(high)) {
            const Place answer = answerOf(low);
            if (!answer || !followsPassedOver(answer)) return answer;
        }
    }
    return std::nullopt;
}

void BookLines::remember(std::size_t at, std::uint64_t head, std::string_view key, Place answer,
                         bool isFoundByText) {
    if (probes_.size() >= kMostProbes || key.size() > kLongestProbe || !hasRoom()) return;
    const auto held = [this] {
        return probes_.capacity() * sizeof(Probe) +
               probeTextsAt_.capacity() * sizeof(std::uint32_t) + probeTexts_.capacity();
    };
    const std::size_t before = held();
    probes_.insert(probes_.begin() + static_cast<std::ptrdiff_t>(at),
                   Probe{.head = head,
                         .chunk = answer ? answer.chunk->number : Probe::kEnd,
                         .index = static_cast<std::uint8_t>(answer.index),
                         .textLength = static_cast<std::uint8_t>(key.size()),
                         .isFoundByText = isFoundByText});
    probeTextsAt_.insert(probeTextsAt_.begin() + static_cast<std::ptrdiff_t>(at),
                         static_cast<std::uint32_t>(probeTexts_.size()));
    probeTexts_.append(key);
    count(held() - before);
}

std::string_view BookLines::probeText(std::size_t at) const {
    return std::string_view(probeTexts_).substr(probeTextsAt_[at], probes_[at].textLength);
}

std::optional<BookLines::Place> BookLines::settle(const ContentsWalk& walk, Place place,
                                                  bool forward) {
    while (place.chunk) {
        Chunk& chunk = *place.chunk;
        const auto size = static_cast<std::int32_t>(chunk.size);
        if (place.index >= 0 && place.index < size) return place;
        if (!isSound_) return std::nullopt;
        Chunk*& linked = forward ? chunk.next : chunk.previous;
        if (linked) {
            place = {linked, forward ? 0 : static_cast<std::int32_t>(linked->size) - 1};
            continue;
        }
        const HierarchyNode& neighbour = forward ? chunk.after : chunk.before;
        if (!neighbour) return Place{};
        const std::optional<Place> reached = placeOf(walk, neighbour, forward);
        if (!reached && isRefused_) return std::nullopt;
        const std::int32_t edge =
            reached ? (forward ? 0 : static_cast<std::int32_t>(reached->chunk->size) - 1) : 0;
        if (!reached || reached->index != edge) {
            giveUp();
            return std::nullopt;
        }
        linked = reached->chunk;
        (forward ? linked->previous : linked->next) = &chunk;
        place = *reached;
    }
    return place;
}

const BookLines::Document& BookLines::at(Place place) {
    return *place.chunk->document(place.index);
}

void BookLines::prefetch(Place place) {
    __builtin_prefetch(place.chunk->document(place.index));
    __builtin_prefetch(place.chunk);
}

std::string_view BookLines::keyOf(Place place) {
    const Document& document = at(place);
    return place.chunk->characters().substr(document.keyAt, document.keyLength);
}

std::string_view BookLines::titleOf(Place place) {
    const Document& document = at(place);
    return place.chunk->characters().substr(document.titleAt, document.titleLength);
}

bool BookLines::followsPassedOver(Place place) {
    if (place.index > 0) return at({place.chunk, place.index - 1}).isPassedOver;
    return place.chunk->before && place.chunk->isBeforePassedOver;
}

std::uint32_t BookLines::entryPointAt(Place place, bool forward) {
    if (!place.chunk) return 0;
    const Chunk& chunk = *place.chunk;
    if (place.index >= 0 && place.index < static_cast<std::int32_t>(chunk.size))
        return at(place).entryPoint;
    const Chunk* linked = forward ? chunk.next : chunk.previous;
    if (linked) return forward ? linked->firstEntryPoint() : linked->lastEntryPoint();
    const HierarchyNode& neighbour = forward ? chunk.after : chunk.before;
    if (!neighbour) return 0;
    return forward ? chunk.afterEntryPoint : chunk.beforeEntryPoint;
}

std::size_t BookLines::documentCount() const {
    std::size_t documents = 0;
    for (const auto& chunk : chunks_)
        documents += chunk->size;
    return documents;
}

std::size_t BookLines::chunkAt(std::uint32_t entryPoint) const {
    return std::ranges::lower_bound(chunks_, entryPoint, {},
                                    [](const auto& chunk) { return chunk->lastEntryPoint(); }) -
           chunks_.begin();
}

std::optional<BookLines::Place> BookLines::placeOf(const ContentsWalk& walk,
                                                   const HierarchyNode& node, bool forward) {
    isRefused_ = false;
    if (!isSound_) return std::nullopt;
    const std::optional<S_CompressedNodeIdx> place = node.place();
    if (!place) return std::nullopt;
    const std::uint32_t entryPoint = walk.entryPointOf(node);
    const std::size_t at = chunkAt(entryPoint);
    if (at < chunks_.size() && chunks_[at]->firstEntryPoint() <= entryPoint) {
        Chunk& chunk = *chunks_[at];
        const std::span<const Document> documents = chunk.documents();
        const auto found =
            std::ranges::lower_bound(documents, entryPoint, {}, &Document::entryPoint);
        // Another document than the one that the walk meets there.
        if (found == documents.end() || found->entryPoint != entryPoint ||
            found->block != place->blockOffset || found->index != place->index) {
            return std::nullopt;
        }
        return Place{&chunk, static_cast<std::int32_t>(found - documents.begin())};
    }
    if (!hasRoom()) {
        isRefused_ = true;
        return std::nullopt;
    }
    Chunk* chunk = fill(walk, node, forward);
    if (!chunk) return std::nullopt;
    return Place{chunk, forward ? 0 : static_cast<std::int32_t>(chunk->size) - 1};
}

BookLines::Chunk* BookLines::fill(const ContentsWalk& walk, const HierarchyNode& node,
                                  bool forward) {
    const std::size_t at = chunkAt(walk.entryPointOf(node));
    // The walk stops short of the chunks beside, which hold what follows.
    const Chunk* beside = forward ? (at < chunks_.size() ? chunks_[at].get() : nullptr)
                                  : (at > 0 ? chunks_[at - 1].get() : nullptr);
    const auto isBeside = [&](std::uint32_t entryPoint) {
        if (!beside) return false;
        return forward ? entryPoint >= beside->firstEntryPoint()
                       : entryPoint <= beside->lastEntryPoint();
    };

    const ContentsWalk::Contents& contents = walk.contents();
    const std::size_t most = chunks_.empty() ? kDocumentsInFirstChunk : kDocumentsPerChunk;
    std::vector<HierarchyNode> nodes;
    nodes.reserve(most);
    HierarchyNode reached = node;
    while (reached && nodes.size() < most && !isBeside(walk.entryPointOf(reached))) {
        // Reading finds each document again by its entry point, and steps back as it stepped on.
        const HierarchyNode step = walk.step(reached, forward);
        if (contents.findNode(walk.entryPointOf(reached), reached) != reached || !reached.place() ||
            (step && walk.step(step, !forward) != reached)) {
            giveUp();
            return nullptr;
        }
        nodes.push_back(reached);
        reached = step;
    }
    const HierarchyNode behind = walk.step(node, !forward);
    if (behind && walk.step(behind, forward) != node) {
        giveUp();
        return nullptr;
    }
    if (!forward) std::ranges::reverse(nodes);

    std::vector<Document> documents;
    std::string characters;
    if (!documentsOf(walk, nodes, documents, characters)) {
        giveUp();
        return nullptr;
    }
    if (documents.empty()) return nullptr;
    std::unique_ptr<Chunk, FreeChunk> chunk(makeChunk(documents, characters));
    chunk->before = forward ? behind : reached;
    chunk->after = forward ? reached : behind;
    chunk->beforeEntryPoint = walk.entryPointOf(chunk->before);
    chunk->afterEntryPoint = walk.entryPointOf(chunk->after);
    chunk->isBeforePassedOver = chunk->before && isPassedOver(contents, chunk->before);
    chunk->number = static_cast<std::uint32_t>(numbered_.size());
    numbered_.push_back(chunk.get());
    count(2 * sizeof(Chunk*));
    return chunks_.insert(chunks_.begin() + static_cast<std::ptrdiff_t>(at), std::move(chunk))
        ->get();
}

// The chunks are made one after the other in blocks of the thread's, which lie close together;
// one that would take more than a quarter of a block has memory of its own. The blocks are counted
// whole.
BookLines::Chunk* BookLines::makeChunk(std::span<const Document> documents,
                                       std::string_view characters) {
    constexpr std::size_t kBlockSize = LargePageBlocks::kBlockSize;
    const std::size_t bytes =
        (sizeof(Chunk) + documents.size_bytes() + characters.size() + alignof(Chunk) - 1) /
        alignof(Chunk) * alignof(Chunk);
    const bool isOwnMemory = !blocks_ || bytes > kBlockSize / 4;
    void* room = nullptr;
    if (isOwnMemory) {
        room = ::operator new(bytes);
        count(bytes);
    } else {
        if (takenBlocks_.empty() || blockUsed_ + bytes > kBlockSize) {
            // Given back with the rest even where taking it fails, which leaves no room in it.
            takenBlocks_.push_back(nullptr);
            blockUsed_ = kBlockSize;
            takenBlocks_.back() = blocks_->take();
            blockUsed_ = 0;
            count(kBlockSize + sizeof(void*));
        }
        room = static_cast<char*>(takenBlocks_.back()) + blockUsed_;
        blockUsed_ += bytes;
    }
    Chunk* const chunk = new (room) Chunk;
    chunk->isOwnMemory = isOwnMemory;
    chunk->size = static_cast<std::uint32_t>(documents.size());
    chunk->charactersSize = static_cast<std::uint32_t>(characters.size());
    std::uninitialized_copy(documents.begin(), documents.end(), chunk->document(0));
    std::ranges::copy(characters, reinterpret_cast<char*>(chunk->document(chunk->size)));
    return chunk;
}

void BookLines::giveUp() {
    if (!isSound_) return;
    isSound_ = false;
    probes_ = {};
    probeTextsAt_ = {};
    probeTexts_ = {};
}

bool BookLines::hasRoom() const {
    Store* store = Store::ofThread();
    return isCounted_ && store && store->hasRoom();
}

void BookLines::count(std::size_t bytes) {
    bytes_ += bytes;
    Store* store = Store::ofThread();
    if (isCounted_ && store) store->count(bytes);
}
