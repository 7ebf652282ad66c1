/*
 * Takes one entry's markup through the text converters and then through a document that is parsed,
 * painted, selected in and printed. The input's second half holds the anchor records, which the
 * document gets before it is parsed. Each run makes a new document and window, while the picture
 * and dingbat servers are shared by all runs. Results are not compared with anything; the code
 * only has to get through.
 */
#include "base/encoding/preview.h"
#include "fuzz/target.h"
#include "objects/access/objectserver.h"
#include "personal/editor/qtrich2utf.h"
#include "support/configuration.h"
#include "support/markuppage.h"
#include "support/samplelibrary.h"
#include "view/document/utfdocument.h"
#include "view/export/utfconverter.h"
#include "view/images/imageserver.h"
#include "view/services/dingbatserver.h"
#include "view/testwindow.h"

namespace fuzz {
namespace {

using enum GUIDirection;

/// An entry's text, and optionally the anchor records that go with it.
class MarkupTarget : public Target {
public:
    MarkupTarget() { support::useDataDirectory(); }

    std::vector<std::string> seeds() override {
        std::vector<std::string> seeds{std::string(support::kEntryWithEveryTag),
                                       joined(support::kEntryWithEveryTag,
                                              "ObjectID=0x00000005\nTAnchor=Src\nLinkType=MARKER1\n"
                                              "Position=0x00000060 0x00000090\n\n")};
        for (const bookmaker::ComposedBook& book : support::sampleBooks()) {
            // Takes every eighth entry, beginning with the first: a book of 20 gives 0, 8 and 16.
            for (std::size_t index = 0; index < book.entries.size(); index += kSeedSpacing)
                seeds.push_back(book.entries[index].markup);
        }
        return seeds;
    }

    void run(std::string_view input) override {
        const auto [markup, records] = halvesOf(input);
        convert(markup);

        // The length decides, so the same input always runs in the same mode: 16 bytes make a
        // quiz, 17 do not.
        const bool quiz = input.size() % 8 == 0;
        auto document = std::make_unique<UTFDocument>("Dummy", ObjectDocumentInfo(), pictures_,
                                                      dingbats_, nullptr, true, quiz);
        document->data(markup);
        document->setExternalReferences(records);
        document->parse(nullptr, "UTF");

        TestWindow window(nullptr);
        // The window owns the document from here on, and print() reaches it through the window.
        window.setDocument(std::move(document));
        window.paint(window.getClientRect());
        select(window, static_cast<int>(markup.size()));
        print(window);
    }

private:
    static constexpr std::size_t kSeedSpacing = 8;
    static constexpr int kPagesPrinted = 3;

    struct Pictures : ImageServer {
        using ImageServer::ImageServer;
        // Every picture is 20 by 16, so the layout does not depend on picture files.
        RefPtr<GUIImage> requestImage(std::string_view, std::string_view, const ObjectDocumentInfo&,
                                      ImgLoaderCallbacks*, int) override {
            return makeRef<FixedImage>(20, 16);
        }
    };

    static void convert(std::string_view markup) {
        UTFConverter::utfToRtf(markup);
        UTFConverter::utfToHTML(markup);
        UTFConverter::utfToAnsi(markup);
        previewText(markup, 200);
        QtRichEditText_to_UTF(UTFtoQtRichEditText(markup));
    }

    static void select(TestWindow& window, int length) {
        window.mouseWordSelection(40, 25);
        for (const GUIDirection step :
             {DirRight, DirLineDown, DirPageDown, DirEnd, DirLeft, DirLineUp})
            window.keyboardSelection(step, AtomSelection::Character, true);
        window.keyboardSelection(DirLeft, AtomSelection::Word, false);
        window.findAnchor(true);

        // These positions come from the length of the markup, not of the shown text, and may lie
        // past its end. A length of 90 gives 45 here, and 30 and 60 below.
        window.addFoundWords(std::array{length / 2}, true, true);
        window.setSelection(length / 3, length - length / 3);
        window.getSelectedText();
        window.getTextData(AtomPosition::STARTOFALL, AtomPosition::ENDOFALL);
        window.paint(window.getClientRect());
    }

    /// The selection, on narrow pages.
    static void print(TestWindow& window) {
        // This is the selection that select() left behind, so the order of the two calls in run()
        // matters.
        const AtomRange& selection = window.document()->selection();
        const auto copy = window.document()->rootAtom()->copy(selection.start, selection.end);
        if (!copy) return;
        copy->formatChanged(AtomBase::ChangeType::Fonts);
        copy->getBreakPos(window.canvas, {0, 60, 0, 0xFFFFFFF});
        const auto box = copy->getDrawRectangle(window.canvas);

        // Without a rectangle the page counts as the last one, so the loop, which uses the box, is
        // never entered.
        paging::PrintedPage page{0, !box};
        for (int number = 0; number < kPagesPrinted && !page.last; ++number) {
            // With a box that begins at 5 and a first page of height 90, the second page begins at
            // 95 and ends at 195.
            const int top = box->top + page.height;
            page = window.drawpage(*copy, window.canvas, {0, -top}, {0, 60, top, top + 100});
        }
    }

    // Must stay before pictures_, which is built from it.
    ObjectServer objects_;
    Pictures pictures_{objects_};
    DingbatServer dingbats_{""};
};

}  // namespace

std::unique_ptr<Target> makeMarkupTarget() {
    return std::make_unique<MarkupTarget>();
}

}  // namespace fuzz
