#pragma once

#include "objects/core/hgobject.h"

/// One end of a link: a hyperlink, an annotation, or a reference in the history or a folder.
/// Whichever end it is, its target is the object named by "Src=".
class Anchor : public HGObject {
public:
    /// The "LinkType=" of references. Stored records spell it this way.
    static constexpr std::string_view kReferenceLinkType = "Refrence";

    explicit Anchor(const Object& record);

    /// Whether a link starts here.
    bool isSource() const { return isSource_; }

    RString Dest() const { return attribute(rsDestEq); }
    RString GSrc() const { return attribute(rsGSrcEq); }
    RString GDest() const { return attribute(rsGDestEq); }
    RString Position() const { return attribute("Position="); }
    RString Fragment() const { return attribute(rsFragmentEq); }
    RString Hint() const { return attribute("Hint="); }
    RString SubDoc() const { return attribute("SubDoc="); }

    /// The object that the anchor leads to, resolved now if need be; empty when there is none.
    ObjectPtr target();

    /// Resolves the target. False only without a protocol or an id, not when nothing is found.
    bool getTarget();
    void setTarget(const ObjectPtr& target);

    /// For an anchor that a document keeps. Its target is usually that document, and holding each
    /// other neither would ever be freed; so from now on it looks the target up each time.
    void stopHoldingTarget();

    /// Its own title, else one made from that of its target.
    RString Title() override;

    /// Its own title, which may be empty.
    virtual RString realAnchorTitle();

    void invalidate(UpdateAction action) override;
    void update() override;
    void updateAttributes(const Object& record) override;

    ObjectList myParents() override;
    bool insert(const ObjectPtr& parent, std::string_view fileName = {},
                std::string_view data = {}) override;
    bool erase() override;
    bool moveTo(const ObjectPtr& from, const ObjectPtr& to) override;
    bool copyTo(const ObjectPtr& to) override;
    bool unlinkFrom(const ObjectPtr& parent) override;

private:
    bool canResolve();

    bool isSource_ = false;
    bool holdsTarget_ = true;
    bool askingTargetForTitle_ = false;
    ObjectPtr target_;
};

/// Follows a chain of anchors to the first object that is none; any other object is its own end.
/// Empty when the chain breaks off or runs in a circle.
ObjectPtr followAnchors(ObjectPtr object);
