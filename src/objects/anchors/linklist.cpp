/*
 * Turns the source anchors of a document into nodes sorted by position, and lets destination
 * anchors fill in where those links arrive. A destination anchor reaches only nodes that are
 * already in the list, so the source must be inserted first. Nodes keep ids and a flag instead of
 * the destination objects, and the flag is as old as the last status update.
 */
#include "objects/anchors/linklist.h"

#include <algorithm>

#include "objects/anchors/anchor.h"
#include "objects/core/objectfactory.h"
#include "objects/documents/document.h"

namespace {

RString destinationIdOf(const Anchor& anchor) {
    constexpr int kHintPrefixLength = 4;
    RString id = anchor.Dest();
    // Without "Dest=", the part of the hint after its prefix serves as the id.
    return id.empty() ? anchor.Hint().gSubstrIndex(kHintPrefixLength) : id;
}

RString linkTypeOf(Anchor& anchor) {
    RString type = anchor.LinkType();
    // An "intag" link counts as "inline" only when the anchor's info names SRC as its tag
    // attribute.
    if (type == "intag" && Object(anchor.Info()).field("TagAttr=") == "SRC") return "inline";
    return type;
}

}  // namespace

BaseLinkNode::BaseLinkNode(Anchor& anchor, DataPtr sourceData)
    : anchorId_(anchor.IDString()),
      destinationId_(destinationIdOf(anchor)),
      linkType_(linkTypeOf(anchor)),
      sourceData_(std::move(sourceData)) {
    // Needs destinationId_, which the initialisers have set by now.
    updateStatus();
}

const BaseLinkData& BaseLinkNode::setDestData(const Anchor& anchor) {
    // The virtual call picks the position class that fits the document. Later calls replace the
    // data, so a returned reference should not be kept beyond them.
    destinationData_ = makeLinkData(anchor);
    return *destinationData_;
}

ObjectPtr BaseLinkNode::destinationObject() const {
    // A destination that was loaded after the last updateStatus is not reported until the next
    // one.
    return destinationCached_ ? getCachedObjectPtr(destinationId_) : ObjectPtr();
}

void BaseLinkNode::updateStatus() {
    destinationCached_ = !getCachedObjectPtr(destinationId_).isEmpty();
}

// The position is passed in ready-made because the base constructor cannot reach this class's
// makeLinkData by a virtual call.
TextLinkNode::TextLinkNode(Anchor& anchor)
    : BaseLinkNode(anchor, std::make_shared<TextLinkData>(anchor.Position())) {}

BaseLinkNode::DataPtr TextLinkNode::makeLinkData(const Anchor& anchor) const {
    return std::make_shared<TextLinkData>(anchor.Position());
}

ImageLinkNode::ImageLinkNode(Anchor& anchor)
    : BaseLinkNode(anchor, std::make_shared<ImageLinkData>(anchor.Position())) {}

BaseLinkNode::DataPtr ImageLinkNode::makeLinkData(const Anchor& anchor) const {
    return std::make_shared<ImageLinkData>(anchor.Position());
}

std::unique_ptr<BaseLinkNode> makeLinkNode(Anchor& anchor, const Document& document) {
    switch (document.kind()) {
        case ObjectKind::TextDocument: return std::make_unique<TextLinkNode>(anchor);
        case ObjectKind::ImageDocument: return std::make_unique<ImageLinkNode>(anchor);
        default: return nullptr;
    }
}

void LinkList::insert(std::unique_ptr<BaseLinkNode> node) {
    if (!node) return;
    // With starts 5, 9 and 9, a new 9 goes in at index 1, before its equals.
    const auto place = firstNotBefore(node->getSrcData());
    nodes_.insert(place, std::move(node));
}

void LinkList::insert(Anchor& anchor, const Document& document) {
    if (anchor.isSource()) return insert(makeLinkNode(anchor, document));

    for (const auto& node : nodes_) {
        // The loop goes on after a match, since several links may lead to the same anchor.
        if (node->destinationId() == anchor.IDString()) node->setDestData(anchor);
    }
}

const BaseLinkNode* LinkList::find(const BaseLinkData& position) const {
    // With starts 5 and 9, looking for 6 gives the node at 9, and looking for 10 gives null. The
    // ends of ranges play no part.
    const auto found = firstNotBefore(position);
    return found == nodes_.end() ? nullptr : found->get();
}

void LinkList::updateLinksStatus() {
    for (const auto& node : nodes_) {
        node->updateStatus();
    }
}

LinkList::Nodes::const_iterator LinkList::firstNotBefore(const BaseLinkData& position) const {
    // This binary search relies on the nodes being sorted, so they must enter through insert and
    // be of one position class.
    return std::partition_point(nodes_.begin(), nodes_.end(),
                                [&](const auto& node) { return node->getSrcData() < position; });
}
