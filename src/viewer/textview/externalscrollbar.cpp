/*
 * Passes calls on to a scroll bar owned elsewhere, held by a QPointer that turns null when the bar
 * is destroyed, which is why each use tests it.
 */
#include "viewer/textview/externalscrollbar.h"

namespace {

constexpr int kSingleStep = 16;

}  // namespace

void ExternalScrollBar::attach(QScrollBar* bar) {
    bar_ = bar;
    if (bar_) bar_->setSingleStep(kSingleStep);
}

int ExternalScrollBar::thickness() const {
    if (!bar_) return 0;
    return bar_->orientation() == Qt::Vertical ? bar_->sizeHint().width()
                                               : bar_->sizeHint().height();
}

ScrollRange ExternalScrollBar::range() const {
    return bar_ ? ScrollRange{bar_->minimum(), bar_->maximum()} : ScrollRange{};
}

void ExternalScrollBar::setEnabled(bool on) {
    if (bar_) bar_->setEnabled(on);
}

void ExternalScrollBar::setVisible(bool on) {
    if (bar_) bar_->setVisible(on);
}

void ExternalScrollBar::setValue(int value) {
    if (bar_) bar_->setValue(value);
}

void ExternalScrollBar::setPageStep(int page) {
    if (bar_) bar_->setPageStep(page);
}

void ExternalScrollBar::setRange(int min, int max, int page) {
    // Qt's maximum is the last position of the page's start: 1000 with a page of 300 gives 700. A
    // page larger than the content gives 0.
    if (bar_) bar_->setRange(min, std::max(max - page, 0));
}
