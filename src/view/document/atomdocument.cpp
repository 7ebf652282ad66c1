/*
 * Turns a source text into an atom tree. A parse applies the record's colours and body offset,
 * starts a tree in the generator and rebuilds the break positions from the anchor records. Then it
 * takes events from the parser by way of the break positions, and the event mapper turns them into
 * calls on the generator. The anchor styles are laid over the finished tree. Title, base address
 * and colours are kept by the canvas generator, while requests for links, inline objects and forms
 * are composed from the document's own address and the form's contents.
 */
#include "view/document/atomdocument.h"

#include <algorithm>
#include <utility>

#include "base/memory/deletestream.h"
#include "base/strings/rstringarray.h"
#include "base/util/numbers.h"
#include "markup/events/documentparser.h"
#include "markup/generator/eventmapper.h"
#include "markup/style/stylesheet.h"
#include "view/document/requests.h"

namespace {

struct DocumentColor {
    AtomDocument::Color color;
    std::string_view key;
    int canvasIndex;
};

// `initCanvasGenerator` reads the record by these keys, and `setColor` finds the canvas index by
// the colour.
constexpr DocumentColor kDocumentColors[] = {
    {AtomDocument::Color::Background, "Body=bgcolor=", CanvasGenerator::kBackground},
    {AtomDocument::Color::Text, "Body=text=", CanvasGenerator::kText},
    {AtomDocument::Color::Link, "Body=link=", CanvasGenerator::kFirstAnchor},
    {AtomDocument::Color::SeenLink, "Body=vlink=", CanvasGenerator::kFirstSeenAnchor},
};

/// Reads "#RRGGBB" or "RRGGBB".
std::optional<int> readRgb(std::string_view text) {
    constexpr std::size_t kDigits = 6;
    if (text.starts_with('#')) text.remove_prefix(1);
    // What follows the six digits is ignored, so the number stays within 24 bits.
    text = text.substr(0, kDigits);
    return takeInt(text, 16);
}

// Trees are started with a pointer to this style, so it is made once and lives until the program
// ends.
const AtomStyle& baseStyle() {
    static const AtomStyle style("BasisStyle", StyleAttrs(StyleAttrs::StyleType::Complete));
    return style;
}

}  // namespace

AtomDocument::AtomDocument(const Object& record, const ObjectDocumentInfo& info,
                           std::unique_ptr<DocumentParser> parser,
                           std::unique_ptr<EventMapper> mapper, const Services& services,
                           bool defaultColorsOnReset)
    : object_(record),
      referrer_(requests::addressOf(record)),
      formCallbacks_(services.formCallbacks),
      seenAddresses_(services.seenAddresses),
      parser_(std::move(parser)),
      eventMapper_(std::move(mapper)),
      images_(info, services.images, services.dingbats),
      generator_(anchors_, externalReferences_, formatStatus_, images_, defaultColorsOnReset) {
    parser_->setProgress(services.progress);
    if (seenAddresses_ && requests::isRemote(record)) seenAddresses_->insert(referrer_);
}

// Defined here, where the types that the header only declares are complete, as `unique_ptr` needs
// to delete them.
AtomDocument::~AtomDocument() = default;

void AtomDocument::data(std::unique_ptr<deletestream> stream) {
    data_ = std::move(stream);
}

void AtomDocument::data(std::string_view text) {
    data(std::make_unique<deletestream>(text));
}

RString AtomDocument::getDocumentData(int from, int to) const {
    if (!data_) return {};
    // Cutting at `to` first makes a reversed pair give nothing. In "abcdef", 2 and 4 give "cd",
    // but 4 and 2 leave "ab", which ends before offset 4.
    const std::string_view text = data_->text().substr(0, std::max(to, 0));
    const std::size_t first = std::max(from, 0);
    return first < text.size() ? TextRef(text.substr(first)).untilNul() : std::string_view();
}

int AtomDocument::parse(ImgLoaderCallbacks* callbacks, std::string_view styleName, bool deleteOld) {
    if (!data_) return 0;
    initCanvasGenerator();
    if (!startTree(callbacks, deleteOld)) return 0;

    // A depth instead of a flag: after a nested parse, `isParsing` stays true until the outer one
    // is done.
    ++parseDepth_;
    if (!styleName.empty()) eventMapper_->activateStyle(generator_, styleName);
    // Has to follow `startTree`, because it frees replaced records to which the anchors of the old
    // tree may still point.
    transformExtRefs();
    const int result = generator_.stop(mapEvents(callbacks));
    generator_.addAnchorStyles(rootAtom());
    --parseDepth_;
    return result;
}

int AtomDocument::parse(int red, int green, int blue, int scale, ImgLoaderCallbacks* callbacks,
                        bool deleteOld) {
    // Goes through the virtual overload, so a subclass that overrides it sees these parses too.
    return parse(callbacks, eventMapper_->styleSheet().getStyle(red, green, blue, scale)->name(),
                 deleteOld);
}

bool AtomDocument::startTree(ImgLoaderCallbacks* callbacks, bool deleteOld) {
    const long size = std::ssize(data_->text());
    return deleteOld ? generator_.start(0, &baseStyle(), callbacks, size)
                     : generator_.startWithoutDelete(0, &baseStyle(), size);
}

int AtomDocument::mapEvents(ImgLoaderCallbacks* callbacks) {
    // The parser is given the stream where it stands, so the seek to the body comes first.
    data_->seekg(bodyOffset_);
    parser_->reset(*data_);

    const EventMapper::Context context{*parser_, this, callbacks, formCallbacks_};
    int lastOffset = 0;
    // Relies on `transformExtRefs` having rebuilt the break positions for this very parse. Without
    // a single event the result is 0.
    while (const EventPtr event = breakPositions_.getNextEvent(*parser_)) {
        eventMapper_->mapEvent(*event, generator_, context);
        lastOffset = event->offset();
    }
    return lastOffset;
}

AtomDocument::Tree AtomDocument::takeTree() {
    // Anchors of the tree may still point to replaced records, so these have to leave together
    // with the current ones.
    externalReferences_.splice(replacedReferences_);
    return {std::exchange(externalReferences_, {}), std::exchange(anchors_, {}),
            generator_.takeRootAtom()};
}

const AtomStyle* AtomDocument::getStyle(std::string_view name) const {
    return eventMapper_->styleSheet().getStyle(name);
}

void AtomDocument::recombineAllStyles() {
    // There may be no style tree yet, and then nothing has to follow the change.
    if (StyleTree* styles = generator_.rootStyle()) styles->recombineAll();
}

void AtomDocument::initCanvasGenerator() {
    for (const DocumentColor& entry : kDocumentColors) {
        // A colour without a readable field keeps its present value. "#FF8000" is split into 255,
        // 128 and 0.
        if (const std::optional<int> rgb = readRgb(object_.field(entry.key))) {
            setColor(entry.color, *rgb >> 16 & 0xFF, *rgb >> 8 & 0xFF, *rgb & 0xFF);
        }
    }
    bodyOffset_ = leadingInt(object_.field("BodyOffset="), kDetectBase);
}

void AtomDocument::setColor(Color which, std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    for (const DocumentColor& entry : kDocumentColors) {
        if (entry.color == which)
            generator_.setWithSelectedColors(entry.canvasIndex, GUIColor(red, green, blue));
    }
}

void AtomDocument::setTitle(std::string_view title) {
    generator_.setInfo(CanvasGenerator::title, title);
}

RString AtomDocument::getTitle() const {
    return canvasGenerator().getInfo(CanvasGenerator::title);
}

void AtomDocument::setBase(std::string_view base) {
    generator_.setInfo(CanvasGenerator::base, base);
}

RString AtomDocument::getBase() const {
    return canvasGenerator().getInfo(CanvasGenerator::base);
}

RString AtomDocument::composeInlineReq(std::string_view text) {
    return requests::forInlineObject(text);
}

RString AtomDocument::composeAnchorReq(std::string_view destination, std::string_view linkType) {
    return requests::forLink(destination, linkType, referrer_, seenAddresses_);
}

void AtomDocument::composeFormReq(Form* form, RString& request, RString& query) {
    // Cleared before the check, so that a null form leaves both empty and not with the caller's
    // old contents.
    request.clear();
    query.clear();
    if (!form) return;

    std::vector<FormElementValue> contents;
    form->getFormContents(contents);
    for (const FormElementValue& field : contents) {
        requests::appendFormField(query, field.name, field.value);
    }
    request = requests::forForm(form->getRcvrStr(), static_cast<int>(form->getMethod()));
}
