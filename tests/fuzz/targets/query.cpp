/*
 * Runs a text through the link reader or the search engine, depending on whether stored options
 * come with it. `halvesOf` splits an input in two: an empty second half sends the text to
 * `followLink`, while anything else is read as options for `search`. The seeds pair texts and
 * options with `joined`, and the options are written by `COptionsSearch` itself, so that mutation
 * starts from strings in its own format. Library and engine live as long as the target and serve
 * all its runs, which is why a run ends with `forget`.
 */
#include "config/options/optionssearch.h"
#include "facade/databasesearchinterface.h"
#include "facade/objects/attributes.h"
#include "facade/query/queryobject.h"
#include "fuzz/library.h"
#include "fuzz/target.h"
#include "objects/core/objectfactory.h"

namespace fuzz {
namespace {

using Search = DatabaseSearchInterface;

/// A text and the search options as they are stored. Without options it is the text of a link.
class QueryTarget : public Target {
public:
    std::vector<std::string> seeds() override {
        std::vector<std::string> seeds{"\\S{x;:12:7}", "\\S{x;LEX:1:7-9;Bau}", "\\S{x;.FWISSEN;1}",
                                       "\\S{Haus;WB;Haus}", "T\xFCr"};
        // Eight texts with five sets of options give 40 seeds.
        for (const std::string& text : texts()) {
            for (const std::string& options : seedOptions())
                seeds.push_back(joined(text, options));
        }
        // Long ones, as links in entries and stored searches bring them, from which the fuzzer
        // would not grow by itself.
        std::string link = "\\S{";
        // A semicolon follows each third word from the first on, a blank the others: `Haus;T\xFCr*
        // "in der" !Wasser;# See |;` and so on.
        for (int word = 0; word < kLongWords; ++word)
            link += kWords[word % std::size(kWords)] + std::string(word % 3 ? " " : ";");
        seeds.push_back(link + ";WB;Haus}");
        COptionsSearch fields;
        fields.setFieldSearch(true);
        std::string field = "WISSEN=";
        for (int value = 0; value < kLongWords; ++value)
            field += std::to_string(value) + ';';
        fields.setFieldString(field + "\x95PERSON=0\x95ZEIT=>1400<1900");
        std::string stored;
        fields.writeOptionsToString(&stored);
        // The last of the texts is the long one, so here both halves are long.
        seeds.push_back(joined(texts().back(), stored));
        return seeds;
    }

    void run(std::string_view input) override {
        const auto [text, storedOptions] = halvesOf(input);
        COptionsSearch options;
        options.readOptionsFromString(storedOptions);
        if (storedOptions.empty())
            followLink(text, options);
        else
            search(text, options);
        engine_.forget();
    }

private:
    static constexpr int kLongWords = 300;
    static constexpr const char* kWords[] = {"Haus", "T\xFCr*", "\"in der\"", "!Wasser", "#",
                                             "See",  "|",       "Ma?",        "(Co*)",   "^150"};

    static std::vector<std::string> texts() {
        std::vector<std::string> texts{"Haus",
                                       "H?u* | T\xFCr^150",
                                       "\"in der\" ! (Wasser # See)",
                                       "a % b || c",
                                       "%HAUS",
                                       ":WISSEN=1;2",
                                       ":ZEIT=>1400<1900"};
        std::string many;
        // A bar follows words 0, 7, 14 and so on. As 7 and 10 share no factor, it comes after each
        // of the ten words in turn within 70 words.
        for (int word = 0; word < kLongWords; ++word)
            many.append(kWords[word % std::size(kWords)]).append(word % 7 ? " " : " | ");
        texts.push_back(many);
        return texts;
    }

    // The first set keeps the defaults; the fourth combines two settings.
    static std::vector<std::string> seedOptions() {
        std::vector<COptionsSearch> kinds(5);
        kinds[1].setFullTextSearch(true);
        kinds[2].setIncrementalSearch(true);
        kinds[3].setPhoneticSearch(true);
        kinds[3].setCaseSensitiveSearch(true);
        kinds[4].setFieldSearch(true);
        kinds[4].setFieldString("WISSEN=1;2;3\x95PERSON=0");

        std::vector<std::string> texts;
        for (const COptionsSearch& options : kinds)
            options.writeOptionsToString(&texts.emplace_back());
        return texts;
    }

    // The same text is taken in two ways, as an anchor to resolve and as a truncated link to
    // search for, both times as seen from one fixed object.
    static void followLink(std::string_view text, const COptionsSearch& options) {
        const ObjectPtr source = makeObjectById("0x00000001@WB");
        objectTarget(Search::getObjectFromAnchorString(text, source));
        Search::searchTruncatedHyperlink(text, false, source, options);
    }

    // The parity of the text's length picks the last argument, so that both values occur without a
    // byte of input spent on it: `Haus` gives false, `%HAUS` true.
    static void search(std::string_view text, const COptionsSearch& options) {
        const ObjectPtr handle = Search::searchAndReturnObject(text, options, text.size() % 2 != 0);
        QueryObject* query = handle.as<QueryObject>();
        if (!query) return;

        query->Title();
        query->scrollInIncrementalList(3, false);
        query->getNormalizedRelevance(0);
        std::vector<int> positions;
        query->getWordPositions(positions, query->queryResults()[0]);
        int matchLength = 0;
        int line = 0;
        Search::incrementalSearchInQueryResults(text, handle, matchLength, line);
    }

    // Members are built in this order and destroyed in reverse, so the library is there before the
    // engine and outlasts it.
    Library library_;
    Engine engine_;
};

}  // namespace

std::unique_ptr<Target> makeQueryTarget() {
    return std::make_unique<QueryTarget>();
}

}  // namespace fuzz
