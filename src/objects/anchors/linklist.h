#pragma once

#include <memory>
#include <vector>

#include "base/strings/rstring.h"
#include "objects/anchors/linkdata.h"
#include "objects/core/hgobject.h"

class Anchor;
class Document;

/// One link of a document, made from its source anchor. Nodes can be copied.
class BaseLinkNode {
public:
    virtual ~BaseLinkNode() = default;

    const RString& anchorId() const { return anchorId_; }
    const RString& destinationId() const { return destinationId_; }
    const RString& linkType() const { return linkType_; }
    virtual ObjectKind documentKind() const = 0;

    const BaseLinkData& getSrcData() const { return *sourceData_; }
    const BaseLinkData& getLinkData() const { return getSrcData(); }

    /// Null until the anchor that the link leads to has been seen.
    const BaseLinkData* getDestData() const { return destinationData_.get(); }
    const BaseLinkData& setDestData(const Anchor& anchor);

    /// The destination, if it was in memory at the last `updateStatus` and still is. The node does
    /// not hold it, since documents that link to each other would never be freed.
    ObjectPtr destinationObject() const;
    void updateStatus();

protected:
    using DataPtr = std::shared_ptr<const BaseLinkData>;

    BaseLinkNode(Anchor& anchor, DataPtr sourceData);
    virtual DataPtr makeLinkData(const Anchor& anchor) const = 0;

private:
    RString anchorId_;
    RString destinationId_;
    RString linkType_;
    DataPtr sourceData_;
    DataPtr destinationData_;
    bool destinationCached_ = false;
};

class TextLinkNode : public BaseLinkNode {
public:
    explicit TextLinkNode(Anchor& anchor);
    ObjectKind documentKind() const override { return ObjectKind::TextDocument; }

protected:
    DataPtr makeLinkData(const Anchor& anchor) const override;
};

class ImageLinkNode : public BaseLinkNode {
public:
    explicit ImageLinkNode(Anchor& anchor);
    ObjectKind documentKind() const override { return ObjectKind::ImageDocument; }

protected:
    DataPtr makeLinkData(const Anchor& anchor) const override;
};

/// Null unless the document is a text or a picture.
std::unique_ptr<BaseLinkNode> makeLinkNode(Anchor& anchor, const Document& document);

/// The links of a document by ascending position; of equal ones the newest comes first.
class LinkList {
public:
    using Nodes = std::vector<std::unique_ptr<BaseLinkNode>>;

    const Nodes& nodes() const { return nodes_; }

    /// Ignores null.
    void insert(std::unique_ptr<BaseLinkNode> node);

    /// A source anchor becomes a node. Any other gives its position to the nodes that lead to it.
    void insert(Anchor& anchor, const Document& document);

    /// The first node that does not lie before the position, or null.
    const BaseLinkNode* find(const BaseLinkData& position) const;

    void updateLinksStatus();

private:
    Nodes::const_iterator firstNotBefore(const BaseLinkData& position) const;

    Nodes nodes_;
};
