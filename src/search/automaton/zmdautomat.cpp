#include "search/automaton/zmdautomat.h"

#include <cstdint>
#include <list>
#include <memory>
#include <optional>

#include "base/encoding/ucsutf.h"
#include "base/files/safenames.h"
#include "base/hooks/databasefactory.h"
#include "base/util/ascii.h"
#include "search/automaton/patternfsa.h"
#include "search/automaton/wordfsa.h"
#include "storage/files/datafilenames.h"

std::set<std::string> ZMDautomat::automatMatchingStrings;
std::string ZMDautomat::automat_filename;

namespace {

std::string pathOf(std::string_view name, const char* extension) {
    return GetFullReadFileName(name, extension, "DATA");
}

struct Lexicon {
    /// The short name of the book, in lower case, with ".fsa" behind it.
    std::string key;
    /// Whether it is the book's own, not the default database's.
    bool isOwn = true;
    std::unique_ptr<fsa> automaton;
    /// Those of the base forms, which need not be there.
    std::string firstIndex;
    std::string secondIndex;

    /// Unless there is no automaton of the database `source`, or it is damaged.
    static std::optional<Lexicon> read(std::string key, std::string_view source, bool isOwn) {
        auto automaton = std::make_unique<fsa>();
        if (!automaton->read_automat(pathOf(source, "fsa"))) return std::nullopt;
        return Lexicon{std::move(key), isOwn, std::move(automaton), pathOf(source, "fi1"),
                       pathOf(source, "fi2")};
    }

    std::size_t bytes() const { return automaton->array().size() * sizeof(std::uint32_t); }
};

/// The lexica read since the last `close`, and which of them is in use. Only the one in use holds
/// its files of base forms open: the limit on open files leaves room for one.
class Lexica {
public:
    const Lexicon* find(std::string_view key) const {
        for (const Lexicon& lexicon : kept_) {
            if (lexicon.key == key) return &lexicon;
        }
        return passing_ && passing_->key == key ? &*passing_ : nullptr;
    }

    /// Takes the place of one of the same key. None is in use afterwards.
    const Lexicon& add(Lexicon lexicon) {
        use(nullptr);
        if (passing_ && passing_->key == lexicon.key) passing_.reset();
        std::erase_if(kept_, [&](const Lexicon& old) {
            if (old.key != lexicon.key) return false;
            keptBytes_ -= old.bytes();
            return true;
        });
        if (keptBytes_ + lexicon.bytes() <= ZMDautomat::kKeptBytes) {
            keptBytes_ += lexicon.bytes();
            return kept_.emplace_back(std::move(lexicon));
        }
        passing_ = std::move(lexicon);
        return *passing_;
    }

    void use(const Lexicon* lexicon) {
        if (lexicon == inUse_) return;
        if (inUse_) inUse_->automaton->close_index_files();
        inUse_ = lexicon;
        if (inUse_) inUse_->automaton->open_index_files(inUse_->firstIndex, inUse_->secondIndex);
    }

    const Lexicon* inUse() const { return inUse_; }

    void clear() {
        use(nullptr);
        kept_.clear();
        keptBytes_ = 0;
        passing_.reset();
    }

private:
    std::list<Lexicon> kept_;
    std::size_t keptBytes_ = 0;
    std::optional<Lexicon> passing_;
    const Lexicon* inUse_ = nullptr;
};

Lexica& lexica() {
    static Lexica read;
    return read;
}

}  // namespace

bool ZMDautomat::open(std::string_view databaseName, bool orDefault) {
    const std::string key = ascii::lowered(databaseName) + ".fsa";
    Lexica& lexica = ::lexica();
    const Lexicon* known = key == automat_filename ? lexica.inUse() : lexica.find(key);
    if (known && (known->isOwn || orDefault)) {
        lexica.use(known);
        automat_filename = key;
        return true;
    }

    // None is in use until one is read, so that after a failure the next call tries again.
    automat_filename.clear();
    lexica.use(nullptr);
    std::optional<Lexicon> loaded;
    if (staysInsideFolder(databaseName)) loaded = Lexicon::read(key, databaseName, true);
    // The default database's lexicon is kept under the name it stood in for.
    if (!loaded && orDefault) loaded = Lexicon::read(key, DatabaseFactory::defaultDBName(), false);
    if (!loaded) return false;
    lexica.use(&lexica.add(std::move(*loaded)));
    automat_filename = key;
    return true;
}

void ZMDautomat::close() {
    automat_filename.clear();
    lexica().clear();
}

const fsa& ZMDautomat::automat() {
    static const fsa none;
    const Lexicon* inUse = lexica().inUse();
    return inUse ? *inUse->automaton : none;
}

void ZMDautomat::getPhoneticMatches(std::string_view word, int flags) {
    if (flags & kPhoneticMatches) {
        static pattern_fsa phonetic_patterns;
        word_fsa spellings;
        spellings.make_patterns(word, phonetic_patterns);
        automat().intersect(spellings, phonetic_callback);
    }

    const int largestDistance = flags >> 1;
    if (largestDistance > 0) automat().find_string(word, largestDistance, wildcard_find_callback);
}

void ZMDautomat::phonetic_callback(std::string_view word, int) {
    automatMatchingStrings.insert(C_UCS_UTF::NormUCS1Word(word, kNormIndexKey));
}

void ZMDautomat::wildcard_find_callback(std::string_view word) {
    automatMatchingStrings.emplace(word);
}
