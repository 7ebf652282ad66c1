#pragma once

#include <climits>
#include <string>
#include <string_view>
#include <vector>

#include "base/memory/deletestream.h"
#include "layout/anchors/anchortypemap.h"
#include "layout/anchors/breakposition.h"
#include "layout/atoms/wordatom.h"
#include "layout/format/formatline.h"
#include "layout/generator/imagesource.h"
#include "layout/lines/pageatom.h"
#include "markup/generator/eventmapper.h"
#include "markup/generator/generator.h"
#include "markup/parser/utfparser.h"
#include "markup/style/builtinstyles.h"
#include "markup/style/stylesheet.h"
#include "support/fixedcanvas.h"

// All in the header, so that only the test programs that use it link the display libraries.

namespace support {

/// An entry that uses every tag.
inline constexpr std::string_view kEntryWithEveryTag =
    "@C%Type=noun\n@C%File=h.txt\n@C%ID=17\n@C%Size=3\n@C%CR=us\n@C%CO=red\n@C%MT=x\n@Cnote\n"
    "\\w{haus.wav}@1Haus|t\xA0\xFCr@0, @2die@3 a@4 b@7 c@0 @5wichtig@6 @8klein@9 "
    "\\F{_Red}rot\\F{Red_} "
    "\\u{unter} x\\sup{2}\\sub{i} y\\sub3 \xA1\"e\xA3\xC7 \xA4\xB9 z.~B. @@\\,\\\\\n"
    "\\ek 1. \\eb{t} @SHof und \\s{;Abk.} \\S{Tor;ziel}\\ey\\\\"
    "\\S{;.Ibild.bmp;O;ton.wav} weiter\\ee"
    "\\tab "
    "\\tcn2\\tln3\\tau\\tcd\\tcl1\\tfl1-3\\tcd\\tcm1\\tcr2,3\\tcd\\tld\\tlt1\\tfu1-"
    "2\\tld\\tlm1\\tlb2"
    "\\tcc breit\\tcc\\ter\\tcc hoch\\tcc eins\\tcc\\ted\\tcc zwei\\tcc Ende";

/// Answers every request with a loaded picture of one size, and keeps a log.
class FakeImageSource : public ImageSource {
public:
    static constexpr GUISize kSize{20, 16};

    struct Request {
        std::string name;
        std::string parameters;
        ImgLoaderCallbacks* callbacks;
        int generation;
        bool cancelled = false;
    };

    RefPtr<GUIImage> requestImage(std::string_view name, std::string_view parameters,
                                  ImgLoaderCallbacks* callbacks, int generation) override {
        requests.push_back({std::string(name), std::string(parameters), callbacks, generation});
        return makeRef<FixedImage>(kSize.width, kSize.height);
    }

    void clearPendingReqs(ImgLoaderCallbacks* callbacks, int generation) override {
        for (Request& request : requests) {
            if (request.callbacks == callbacks && request.generation == generation)
                request.cancelled = true;
        }
    }

    RefPtr<GUIImage> getDingbat(std::string_view) override { return nullptr; }

    std::vector<Request> requests;
};

/// A tree in one line: `(paragraph)`, `{table}`, `[cell]`, `'word'`, and `#` for a picture.
inline std::string outlineOf(const AtomBase& atom) {
    const AtomType type = atom.getAtomType();
    if (type == kWordAtom)
        return '\'' + std::string(static_cast<const WordAtom&>(atom).text()) + '\'';
    if (!atom.isContainer()) return "#";

    std::string inner;
    for (const auto& child : static_cast<const ContainerAtom&>(atom).children()) {
        inner += outlineOf(*child);
    }
    if (type == kPageAtom) return inner;
    if (type == kTableAtom) return '{' + inner + '}';
    return type == kTableItemAtom ? '[' + inner + ']' : '(' + inner + ')';
}

/// The atom tree of an entry, built over a built-in style sheet of its own.
class MarkupPage {
public:
    struct Options {
        std::string_view style{};  ///< For the whole entry, such as "UTF"; by default no margins.
        bool quiz = false;
        std::string_view records{};  ///< Anchor records; their link types are "MARKER0" and so on.
    };

    explicit MarkupPage(std::string_view markup) : MarkupPage(markup, Options()) {}

    MarkupPage(std::string_view markup, const Options& options) : parser(options.quiz) {
        utfStyleInit(sheet.styles());
        for (int marker = 0; marker < anchortype::kMarkerCount; ++marker) {
            anchorTypes.addAnchorType("MARKER" + std::to_string(marker),
                                      anchortype::kFirstMarker + marker);
        }
        generator.setAnchorTypeMap(&anchorTypes);
        references.constructList(options.records, "");
        parse(markup, options.style);
    }

    /// Replaces the tree by that of another entry.
    void parse(std::string_view markup, std::string_view style = {}) {
        stream_ = deletestream(markup);
        generator.start(0, &base_, nullptr, std::ssize(markup));
        mapper.activateStyle(generator, style);
        parser.reset(stream_);

        BreakPositionList breaks;
        breaks.rebuild(references, 0);
        int lastOffset = 0;
        while (const EventPtr event = breaks.getNextEvent(parser)) {
            mapper.mapEvent(*event, generator, {parser});
            lastOffset = event->offset();
        }
        generator.stop(lastOffset);
        generator.addAnchorStyles(&page());
    }

    PageAtom& page() { return static_cast<PageAtom&>(*generator.rootAtom()); }

    /// Lays the page out, and returns its box; empty when that failed.
    std::optional<GUIRect> layOut(GUICanvas& canvas, int width) {
        page().formatChanged(AtomBase::ChangeType::Width);
        if (page().getBreakPos(canvas, {0, width, 0, INT_MAX}).fit != Fit::Fits)
            return std::nullopt;
        return page().getDrawRectangle(canvas);
    }

    std::string outline() { return outlineOf(page()); }

    /// The word or picture with the character at an offset. Where one ends and the next begins,
    /// that is the next, unlike with `findLeaveAtom`.
    AtomBase& leafAt(int offset) { return *AtomBase::findLeaveAtom(&page(), offset + 1); }

    /// The styles around the character at an offset, from the outermost on, as in "B Title".
    std::string stylesAt(int offset) {
        std::string names;
        for (const StyleTree* node = leafAt(offset).getActiveStyle(offset); node->parent();
             node = node->parent()) {
            names = node->style()->name() + (names.empty() ? "" : " ") + names;
        }
        return names;
    }

private:
    AtomStyle base_{"BasisStyle", StyleAttrs(StyleAttrs::StyleType::Complete)};
    deletestream stream_{std::string_view()};
    FormatLineList formatLines_;

public:
    StyleSheet sheet;
    FakeImageSource images;
    UTFParser parser;
    UTFEventMapper mapper{sheet};
    AnchorTypeMap anchorTypes;
    ExternalReferenceList references;
    AtomAnchorList anchors;
    Generator generator{anchors, references, formatLines_, images, true};
};

}  // namespace support
