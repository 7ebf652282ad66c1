#include "layout/anchors/anchorgenerator.h"

#include "base/util/ascii.h"
#include "layout/anchors/anchorstyles.h"
#include "layout/anchors/anchortypemap.h"
#include "layout/atoms/atombase.h"

namespace {

using StyleChange = bool (AtomBase::*)(const AtomStyle*, AtomPosition, AtomPosition);

std::optional<AtomRange> styledRange(const AtomRange& range, AtomBase& root) {
    if (range.start != range.end) return AtomRange{range.lower(), range.higher()};

    const AtomBase::CaretMove step{.direction = AtomBase::Margin::Right, .backward = true};
    const std::optional<AtomPosition> begin = range.start > AtomPosition::STARTOFALL
                                                  ? range.start
                                                  : root.createAtomPosition(range.start, step);
    const std::optional<AtomPosition> end =
        begin ? root.createAtomPosition(*begin, step) : std::nullopt;
    if (!end) return std::nullopt;
    return AtomRange{*begin, *end};
}

void changeStyles(const AtomAnchorList& anchors, AtomBase* root, StyleChange change) {
    if (!root) return;
    for (const AtomAnchor& anchor : anchors) {
        const AtomStyle* style = anchorStyle(anchor.type());
        const std::optional<AtomRange> range = styledRange(anchor.range(), *root);
        if (style && range) (root->*change)(style, range->start, range->end);
    }
}

template <typename Fragments>
auto fragmentNamed(Fragments& fragments, std::string_view name) -> decltype(&fragments.front()) {
    const std::string wanted = ascii::uppered(name);
    for (auto& fragment : fragments) {
        if (fragment.record() == wanted) return &fragment;
    }
    return nullptr;
}

}  // namespace

void AnchorGenerator::reset() {
    anchors_.free();
    references_.removeAllFrom(ExternalReference::Origin::Markup);
    fragments_.clear();
    fragmentNames_.free();
}

ExternalReference* AnchorGenerator::addExternalReference(std::string_view record) {
    return &references_.add(ExternalReference(record, ExternalReference::Origin::Markup));
}

const ExternalReference* AnchorGenerator::findExternalReference(std::string_view record) const {
    return references_.findReference(record);
}

const AtomAnchor* AnchorGenerator::startAnchor(AtomPosition position,
                                               const ExternalReference* reference) {
    if (!reference) return nullptr;
    return anchors_.open(position, *reference, AnchorTypeMap::typeOf(*reference, typeMap_));
}

const AtomAnchor* AnchorGenerator::endAnchor(AtomPosition position,
                                             const ExternalReference* reference) {
    return anchors_.close(position, reference);
}

const AtomAnchor* AnchorGenerator::endLastAnchor(AtomPosition position) {
    return anchors_.closeLast(position);
}

const AtomAnchor* AnchorGenerator::startFragment(AtomPosition position, std::string_view name) {
    return &fragments_.emplace_back(AtomRange{position, AtomPosition::ENDOFALL},
                                    fragmentNames_.add(ExternalReference(name)),
                                    anchortype::kNormal);
}

const AtomAnchor* AnchorGenerator::endFragment(AtomPosition position, std::string_view name) {
    AtomAnchor* fragment = fragmentNamed(fragments_, name);
    if (fragment) fragment->setEndPos(position);
    return fragment;
}

const AtomRange* AnchorGenerator::findFragment(std::string_view name) const {
    const AtomAnchor* fragment = fragmentNamed(fragments_, name);
    return fragment ? &fragment->range() : nullptr;
}

void AnchorGenerator::addAnchorStyles(const AtomAnchorList& anchors, AtomBase* root) {
    changeStyles(anchors, root, &AtomBase::addAtomStyle);
}

void AnchorGenerator::removeAnchorStyles(const AtomAnchorList& anchors, AtomBase* root) {
    changeStyles(anchors, root, &AtomBase::removeAtomStyle);
}
