/*
 * Draws short marked-up texts as labels, all by way of one document that the labels share. Setters
 * store their values and, where the layout may change, mark the label as outdated. Measuring and
 * drawing first call `update`, which creates the shared document if there is none and builds the
 * label's item from its text. They then hold an `ActiveCanvas` while they use the item, so that
 * the document has this label's canvas and scale. A text that does not fit is cut and given dots
 * if abbreviation is on, and the shorter item takes the place of the full one.
 */
#include "view/document/guilabeldrawer.h"

#include <algorithm>
#include <map>
#include <unordered_set>

#include "base/encoding/bookcode.h"
#include "base/encoding/utfutils.h"
#include "objects/access/objectserver.h"
#include "view/document/multiatomdocument.h"
#include "view/document/utfdocument.h"
#include "view/drawing/guicanvas.h"
#include "view/services/applicationglobals.h"

namespace {

constexpr char kDots[] = "...";

/// The font size is measured on the draw style behind this number, in which labels are set.
constexpr int kLabelStyleNumber = 1;

/// The text before an offset and the dots; without half a character or a line end before them.
std::string cutAt(std::string_view text, int offset) {
    const std::size_t limit = std::min<std::size_t>(std::max(offset, 0), text.size());
    std::size_t length = 0;
    while (length < limit) {
        // '@' and a lead byte form a unit with the byte after them. Cutting "a@b" at 2 would split
        // one, so the result is "a...".
        const std::size_t next =
            length + (text[length] == '@' || bookcode::isLead(text[length]) ? 2 : 1);
        if (next > limit) break;
        length = next;
    }
    text = text.substr(0, length);
    // If only line ends are left, the search gives `npos`, and adding 1 makes that 0: just the
    // dots remain.
    return std::string(text.substr(0, text.find_last_not_of("\r\n") + 1)) + kDots;
}

}  // namespace

/// What all labels have in common. They keep it alive, so a static label can go at any time.
struct GUILabelDrawer::Shared : std::enable_shared_from_this<Shared> {
    Shared() { current = this; }
    ~Shared() { current = nullptr; }

    // Does not own the object. It is null while there are no labels, and the next label then makes
    // a new `Shared`.
    static inline Shared* current = nullptr;

    // Labels enter and leave in their constructor and destructor, so no pointer here outlasts its
    // label.
    std::unordered_set<GUILabelDrawer*> labels;
    std::unique_ptr<MultiAtomDocument> document;

    /// By the height wanted and the height of the unscaled font, which lists set for themselves.
    std::map<std::pair<int, int>, int> scaleByHeight;
};

/// Makes the shared document ready to measure and draw for one label.
class GUILabelDrawer::ActiveCanvas {
public:
    explicit ActiveCanvas(GUILabelDrawer& label)
        : label_(label), document_(*label.shared_->document) {
        // Comes before the scale, which is worked out by measuring on the document's canvas.
        label_.activatecanvas(document_);

        // The scale belongs to the style, which another label may have used at another size.
        if (UTFDocument::setStyleScale(label_.styleName_, label_.scaleForFontSize())) {
            document_.document().recombineAllStyles();
        }
    }
    // A copy would deactivate the canvas a second time.
    ActiveCanvas(const ActiveCanvas&) = delete;
    ActiveCanvas& operator=(const ActiveCanvas&) = delete;
    ~ActiveCanvas() { label_.deactivatecanvas(document_); }

private:
    GUILabelDrawer& label_;
    MultiAtomDocument& document_;
};

GUILabelDrawer::GUILabelDrawer()
    : shared_(Shared::current ? Shared::current->shared_from_this() : std::make_shared<Shared>()) {
    shared_->labels.insert(this);
}

GUILabelDrawer::~GUILabelDrawer() {
    shared_->labels.erase(this);
}

void GUILabelDrawer::releaseSharedDocument() {
    Shared* shared = Shared::current;
    if (!shared) return;
    for (GUILabelDrawer* label : shared->labels) {
        // Items go before the document that created them. The mark makes each label build its item
        // anew when it is next used.
        label->item_.reset();
        label->needsUpdate_ = true;
    }
    shared->document.reset();
    // These scales were measured on the document that has just gone.
    shared->scaleByHeight.clear();
}

void GUILabelDrawer::setUTFDisplayText(std::string_view markup) {
    // Setting the same text again keeps the item and costs no new layout.
    if (text_ == markup) return;
    text_ = markup;
    needsUpdate_ = true;
}

void GUILabelDrawer::setDisplayText(std::string_view latin1) {
    setUTFDisplayText(UtfUtils::ansi2utf(latin1));
}

void GUILabelDrawer::setFontSize(int size, std::string_view styleName) {
    fontSize_ = size;
    styleName_ = styleName;
    needsUpdate_ = true;
}

void GUILabelDrawer::setMaxWidth(int width) {
    maxWidth_ = width;
    needsUpdate_ = true;
}

void GUILabelDrawer::setRect(const GUIRect& rect) {
    // Moving the label keeps its item. A new size does not, since the item may hold a text that
    // was cut for the old one.
    if (GUISize{rect.width(), rect.height()} != getSize()) needsUpdate_ = true;
    rect_ = rect;
}

void GUILabelDrawer::setSize(GUISize size) {
    // The order is left, right, top, bottom, so the label ends up at the origin.
    rect_ = {0, size.width, 0, size.height};
    needsUpdate_ = true;
}

void GUILabelDrawer::setBorder(const GUIColor& color, int width) {
    if (width != borderWidth_) needsUpdate_ = true;
    borderWidth_ = width;
    borderColor_ = color;
}

void GUILabelDrawer::setBkColor(const GUIColor& color, bool transparent) {
    backgroundColor_ = color;
    transparent_ = transparent;
}

bool GUILabelDrawer::createSharedDocument() {
    const ApplicationGlobals* globals = ApplicationGlobals::pGlobals_;
    // Without the servers a label gets no item: it draws its box alone and needs an empty
    // rectangle.
    if (!globals || !globals->imageServer() || !globals->dingbatServer()) return false;

    auto document = std::make_unique<UTFDocument>(
        "Dummy", HGObjectDocumentInfo(), *globals->imageServer(), *globals->dingbatServer());
    // Ownership moves on in the next step, but the object stays where it is, so the colours can
    // still be set through this reference.
    UTFDocument& colors = *document;
    shared_->document = allocateMultiAtomDocument(std::move(document));
    if (!shared_->document) return false;
    initCanvasColors(colors);
    return true;
}

int GUILabelDrawer::getOptimalScale(MultiAtomDocument& document, int height, int styleNumber) {
    return MultiAtomDocument::getOptimalScale(document.canvas(), height, styleNumber);
}

int GUILabelDrawer::scaleForFontSize() {
    const int unscaled =
        shared_->document->canvas().getSpaceRect(1, {.drawStyle = kLabelStyleNumber + 1}).height();
    // The unscaled height is part of the key, so a changed font leads to a new search instead of
    // an outdated scale.
    const auto [entry, isNew] = shared_->scaleByHeight.try_emplace({fontSize_, unscaled});
    if (isNew) entry->second = getOptimalScale(*shared_->document, fontSize_, kLabelStyleNumber);
    return entry->second;
}

std::unique_ptr<MultiDocumentItem> GUILabelDrawer::createItem(std::string_view text) const {
    return shared_->document->createItem(text, styleName_, brightUpCount_);
}

void GUILabelDrawer::update() {
    // A failure returns before the mark is cleared, so the next call tries again.
    if (!shared_->document && !createSharedDocument()) return;
    if (!needsUpdate_) return;
    needsUpdate_ = false;

    // First, or the new text would take over the tab stops of the old one.
    item_.reset();
    if (!text_.empty()) item_ = createItem(text_);
}

GUIRect GUILabelDrawer::getNeededRect() {
    // An empty text would make no item and leave nothing to measure. The space remains the label's
    // text afterwards.
    if (text_.empty()) setUTFDisplayText(" ");
    update();
    if (!item_) return {};

    const ActiveCanvas active(*this);
    const GUIRect box = item_->getDrawRect(maxWidth_);
    // With a border of 2, a box from 0 to 50 becomes one from -2 to 53.
    return {box.left - borderWidth_, box.right + borderWidth_ + 1, box.top - borderWidth_,
            box.bottom + borderWidth_ + 1};
}

void GUILabelDrawer::sizeToContent() {
    const GUIRect needed = getNeededRect();
    rect_.right = rect_.left + needed.width();
    rect_.bottom = rect_.top + needed.height();
}

void GUILabelDrawer::draw(const GUIRect* clip) {
    draw(rect_.left, rect_.top, clip);
}

void GUILabelDrawer::draw(GUIPoint point, const GUIRect* clip) {
    draw(point.x, point.y, clip);
}

void GUILabelDrawer::draw(int x, int y, const GUIRect* clip) {
    // The new position is kept even when the clip rectangle rules out any drawing.
    rect_.setPos({x, y});
    if (clip && (clip->right <= rect_.left || clip->bottom <= rect_.top ||
                 rect_.right < clip->left || rect_.bottom < clip->top)) {
        return;
    }

    update();
    drawBox();
    abbreviated_ = false;
    if (item_) drawText();
}

void GUILabelDrawer::drawBox() {
    if (!transparent_) fillRect(rect_, backgroundColor_);
    if (borderWidth_ <= 0) return;

    const auto [left, right, top, bottom] = rect_;
    // The border lies inside the rectangle, so it takes its room from the text.
    fillRect({left, right, top, top + borderWidth_}, borderColor_);
    fillRect({left, right, bottom - borderWidth_, bottom}, borderColor_);
    fillRect({left, left + borderWidth_, top, bottom}, borderColor_);
    fillRect({right - borderWidth_, right, top, bottom}, borderColor_);
}

void GUILabelDrawer::drawText() {
    const ActiveCanvas active(*this);
    // The colour belongs to the shared document, where another label may have left its own.
    shared_->document->setColor(AtomDocument::Color::Text, textColor_.red(), textColor_.green(),
                                textColor_.blue());

    GUIRect box = measure(*item_);
    abbreviated_ = abbreviation_ && (isTooWide(box) || isTooHigh(box));
    if (abbreviated_) {
        abbreviate();
        // The item is a different one now, and its box decides where it is drawn.
        box = measure(*item_);
    }

    item_->setSelected(abbreviation_ && selected_);
    // Subtracting the box's corner puts the text right inside the border: with the label at 10, a
    // border of 1 and a box that starts at 3, x is 8.
    item_->draw({rect_.left + borderWidth_ - box.left, rect_.top + borderWidth_ - box.top}, box);
}

GUIRect GUILabelDrawer::measure(MultiDocumentItem& item) const {
    // A single line that may be abbreviated is measured without regard to `maxWidth_`.
    return item.getDrawRect(abbreviation_ && singleLine_ ? 0 : maxWidth_);
}

/// Cuts the text where a probe point hits it. The point starts in the label's bottom right corner,
/// and moves up and to the left until the rest fits.
void GUILabelDrawer::abbreviate() {
    constexpr int kDotsMargin = 2;
    constexpr int kStepUp = 10;
    const int dotsWidth = createItem(kDots)->getDrawRect().width() + kDotsMargin;
    // Keeps room for the dots: a width of 100 and dots of 12 plus the margin put the probe at 86.
    const int rightmost = rect_.width() - dotsWidth;

    GUIPoint probe{rightmost, singleLine_ ? 0 : std::max(rect_.height(), 0)};
    std::unique_ptr<MultiDocumentItem> candidate;
    // `item_` is not replaced before the loop ends, so the offsets of all hits refer to the same
    // text.
    while (const std::optional<AtomPosition> hit = item_->getAtomPosition(probe, false)) {
        candidate = createItem(cutAt(text_, hit->offset()));
        const GUIRect box = measure(*candidate);
        if (isTooHigh(box) && probe.y > 0) {
            // Height is dealt with first, and each step up starts again at the right. From 35 the
            // probe goes to 25, 15 and then 0.
            probe = {rightmost, probe.y < 2 * kStepUp ? 0 : probe.y - kStepUp};
        } else if (isTooWide(box) && probe.x > 0) {
            // Moves left by the width of the dots at a time. At 0 in both directions the loop
            // stops and takes what it has.
            probe.x = std::max(probe.x - dotsWidth, 0);
        } else {
            break;
        }
    }
    // If the very first probe hits nothing, the full text stays.
    if (candidate) item_ = std::move(candidate);
}
