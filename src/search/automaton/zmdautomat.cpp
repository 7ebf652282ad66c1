#include "search/automaton/zmdautomat.h"

#include "base/encoding/ucsutf.h"
#include "base/files/safenames.h"
#include "base/hooks/databasefactory.h"
#include "base/util/ascii.h"
#include "search/automaton/patternfsa.h"
#include "search/automaton/wordfsa.h"
#include "storage/files/datafilenames.h"

fsa ZMDautomat::automat;
std::set<std::string> ZMDautomat::automatMatchingStrings;
std::string ZMDautomat::automat_filename;
bool ZMDautomat::isOwnLexicon = false;

namespace {

bool load(fsa& lexicon, std::string_view name) {
    const auto path = [name](const char* extension) {
        return GetFullReadFileName(name, extension, "DATA");
    };
    if (!lexicon.read_automat(path("fsa"))) return false;
    lexicon.open_index_files(path("fi1"), path("fi2"));  // A lexicon need not have base forms.
    return true;
}

}  // namespace

bool ZMDautomat::open(std::string_view databaseName, bool orDefault) {
    const std::string key = ascii::lowered(databaseName) + ".fsa";
    if (key == automat_filename && (isOwnLexicon || orDefault)) return true;

    close();
    if (staysInsideFolder(databaseName) && load(automat, databaseName)) {
        automat_filename = key;
        isOwnLexicon = true;
        return true;
    }
    // The default database's lexicon is loaded under the name it stood in for.
    const bool loaded = orDefault && load(automat, DatabaseFactory::defaultDBName());
    if (loaded) automat_filename = key;
    return loaded;
}

void ZMDautomat::close() {
    automat_filename.clear();
    isOwnLexicon = false;
    automat.close_index_files();
}

void ZMDautomat::getPhoneticMatches(std::string_view word, int flags) {
    if (flags & kPhoneticMatches) {
        static pattern_fsa phonetic_patterns;
        word_fsa spellings;
        spellings.make_patterns(word, phonetic_patterns);
        automat.intersect(spellings, phonetic_callback);
    }

    const int largestDistance = flags >> 1;
    if (largestDistance > 0) automat.find_string(word, largestDistance, wildcard_find_callback);
}

void ZMDautomat::phonetic_callback(std::string_view word, int) {
    automatMatchingStrings.insert(C_UCS_UTF::NormUCS1Word(word, kNormIndexKey));
}

void ZMDautomat::wildcard_find_callback(std::string_view word) {
    automatMatchingStrings.emplace(word);
}
