#include "search/automaton/keylexicon.h"

#include <list>
#include <optional>
#include <utility>

#include "storage/index/filestamp.h"

namespace {

struct Kept {
    std::string path;
    IndexFileStamp stamp;
    std::shared_ptr<const KeyLexicon> lexicon;
};

/// The most recently used last.
std::list<Kept>& kept() {
    static std::list<Kept> lexica;
    return lexica;
}

void keepWithin(std::size_t bytes) {
    std::size_t total = 0;
    for (const Kept& lexicon : kept())
        total += lexicon.lexicon->bytes();
    while (total > bytes && !kept().empty()) {
        total -= kept().front().lexicon->bytes();
        kept().pop_front();
    }
}

}  // namespace

std::shared_ptr<const KeyLexicon> KeyLexicon::open(const std::string& path) {
    // A book installed again brings a file of its own: renamed into place, or written anew.
    const std::optional<IndexFileStamp> stamp = IndexFileStamp::of(path);
    std::list<Kept>& lexica = kept();
    for (auto lexicon = lexica.begin(); lexicon != lexica.end(); ++lexicon) {
        if (lexicon->path != path) continue;
        if (stamp && lexicon->stamp == *stamp) {
            lexica.splice(lexica.end(), lexica, lexicon);
            return lexica.back().lexicon;
        }
        lexica.erase(lexicon);
        break;
    }
    if (!stamp) return nullptr;

    auto lexicon = std::make_shared<KeyLexicon>();
    if (!lexicon->automaton_.read_automat(path)) return nullptr;
    // One larger than the bound is kept alone.
    keepWithin(kKeptBytes > lexicon->bytes() ? kKeptBytes - lexicon->bytes() : 0);
    lexica.push_back({path, *stamp, lexicon});
    return lexicon;
}

void KeyLexicon::close() {
    kept().clear();
}
