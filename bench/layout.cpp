// Parses a long entry and lays it out with real fonts, as the article window does. The peer is
// QTextDocument with the same words, styles, links and paragraphs as HTML.

#include <algorithm>
#include <cmath>

#include <QGuiApplication>
#include <QTextDocument>

#include "base/util/ascii.h"
#include "bench/harness.h"
#include "bench/wordlist.h"
#include "objects/access/objectserver.h"
#include "view/document/utfdocument.h"
#include "viewer/displaysetup.h"
#include "viewer/drawing/kvbcanvas.h"

namespace {

constexpr std::size_t kEntryBytes = 200'000;
constexpr int kGrowth = 10;
constexpr int kGrowthRounds = 11;
constexpr int kPageWidth = 800;
constexpr int kWordsPerParagraph = 90;

struct Entry {
    std::string markup;
    QString html;
};

/// Every so many words, one is set this way.
struct Emphasis {
    int period;
    const char *markupStart, *markupEnd, *htmlStart, *htmlEnd;
};

// The first row whose period divides the word's number wins, so the rarer styles come first: word
// 253, which is 11 * 23, becomes bold and not italic. The last row, with period 1, matches any
// number, so the search always finds one.
constexpr Emphasis kEmphases[] = {
    {41, "\\S{", ";17}", "<a href=\"17\">", "</a>"},
    {23, "@4", "@0", "<b>", "</b>"},
    {11, "@2", "@0", "<i>", "</i>"},
    {1, "", "", "", ""},
};

Entry composeEntry(std::size_t bytes) {
    Entry entry{{}, "<p>"};
    const auto& words = bench::wordList();
    for (std::size_t next = 0, count = 0; entry.markup.size() < bytes; ++next) {
        // Steps of 7919, a prime, scatter the words over the list: 0, 7919, 15838 and so on,
        // wrapped at its end. No position returns before all had their turn, unless the length is
        // a multiple of 7919.
        const std::string_view word = words[next * 7919 % words.size()].headword;
        // Other bytes could be read as markup or HTML. A skipped word moves next on but not count,
        // so it does not disturb the periods.
        if (!std::ranges::all_of(word, [](char byte) { return ascii::isAlnum(byte); })) continue;

        ++count;
        const Emphasis& style = *std::ranges::find_if(
            kEmphases, [&](const Emphasis& each) { return count % each.period == 0; });
        const bool endsParagraph = count % kWordsPerParagraph == 0;
        entry.markup.append(style.markupStart)
            .append(word)
            .append(style.markupEnd)
            .append(endsParagraph ? "\\\\" : " ");
        entry.html.append(style.htmlStart)
            .append(QLatin1String(word.data(), std::ssize(word)))
            .append(style.htmlEnd)
            .append(endsParagraph ? "</p><p>" : " ");
    }
    return entry;
}

class Display {
public:
    struct Result {
        int height;
        double milliseconds;  ///< Without the freeing of the document.
    };

    // Each call starts from a new document and canvas, so no layout is carried over from the round
    // before. The document is freed only after the result is made, outside the measured time.
    Result layOut(const std::string& markup) {
        UTFDocument document("Dummy", HGObjectDocumentInfo(), *setup_.globals().imageServer(),
                             *setup_.globals().dingbatServer());
        KVBCanvas canvas;
        const double milliseconds = bench::cpuMilliseconds([&] {
            document.data(markup);
            document.parse(nullptr, "UTFSizeable");
            bench::require(document.layout(kPageWidth, canvas), "the entry is laid out");
        });
        return {document.rootAtom()->getDrawRectangle(canvas)->height(), milliseconds};
    }

    /// Answers the height of the text.
    static int layOutWithQt(const QString& html) {
        QTextDocument document;
        document.setUndoRedoEnabled(false);
        document.setDefaultFont(KVBStyle::getKVBStyle({}).getFont({}));
        document.setHtml(html);
        document.setTextWidth(kPageWidth);
        // Asking for the size makes Qt finish the layout, so the measured call holds all of its
        // work.
        return qRound(document.size().height());
    }

private:
    int argc_ = 1;
    char name_[8] = "tolvane";
    char* argv_[2] = {name_, nullptr};
    // QGuiApplication goes on using argc and argv, so they are declared before it and outlive it;
    // the display setup comes after it and is gone before it.
    QGuiApplication application_{argc_, argv_};
    DisplaySetup setup_;
};

void requireAboutEqual(double one, double other) {
    // The strict bounds allow a factor of less than 1.25 either way: 81 against 100 passes, 80
    // does not.
    bench::require(one > 0.8 * other && other > 0.8 * one, "both sides fill about as many lines");
}

bench::Costs measureLayout() {
    Display display;
    const Entry entry = composeEntry(kEntryBytes);
    requireAboutEqual(display.layOut(entry.markup).height, Display::layOutWithQt(entry.html));
    return bench::race([&] { display.layOut(entry.markup); },
                       [&] { Display::layOutWithQt(entry.html); });
}

bench::Costs measureGrowth() {
    Display display;
    const std::string entry = composeEntry(kEntryBytes).markup;
    const std::string longEntry = composeEntry(kGrowth * kEntryBytes).markup;
    requireAboutEqual(display.layOut(longEntry).height, kGrowth * display.layOut(entry).height);

    // Freeing is left out: its time only tells whether the tree still fits the processor's cache.
    bench::Costs best{INFINITY, INFINITY};
    // race would time the whole call, freeing included, so the turns are taken here with layOut's
    // own figure.
    for (int round = 0; round < kGrowthRounds; ++round) {
        best.ours = std::min(best.ours, display.layOut(longEntry).milliseconds);
        best.peer = std::min(best.peer, display.layOut(entry).milliseconds);
    }
    return best;
}

const bench::Row kLayout("layout", "QTextDocument", 1.0, measureLayout);
// Ten times the text may take at most twelve times as long, a fifth more than linear growth.
const bench::Row kLayoutGrowth("layout-growth", "a tenth", 12.0, measureGrowth);

}  // namespace
