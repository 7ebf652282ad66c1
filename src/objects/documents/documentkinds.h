#pragma once

#include "objects/documents/document.h"

/// A document that differs from a plain one only in its kind.
template <ObjectKind Kind>
class DocumentOfKind : public Document {
public:
    explicit DocumentOfKind(const Object& record) : Document(record) { setKind(Kind); }
};

using ImageDocument = DocumentOfKind<ObjectKind::ImageDocument>;
using SoundDocument = DocumentOfKind<ObjectKind::SoundDocument>;
using MovieDocument = DocumentOfKind<ObjectKind::MovieDocument>;
using WMFDocument = DocumentOfKind<ObjectKind::WMFDocument>;

/// An entry in the books' markup.
class TextDocument : public DocumentOfKind<ObjectKind::TextDocument> {
public:
    using DocumentOfKind::DocumentOfKind;

    /// Also removes the receivers of the same tag from the entry's inline objects.
    void removeReceiver(ObjectReceiver* receiver) override;

    /// A text that readers of entries prefer to the stored one while it is not empty.
    const RString& heldText() const { return heldText_; }
    void setHeldText(RString text) { heldText_ = std::move(text); }

private:
    RString heldText_;
};

/// A document whose record carries arguments for whoever shows it.
class GenericDocument : public DocumentOfKind<ObjectKind::GenericDocument> {
public:
    using DocumentOfKind::DocumentOfKind;

    RString arguments() const { return attribute("Arguments="); }
    void update() override;
};

/// A document whose text is the one that all of its class share.
class VentoraTextDocument : public DocumentOfKind<ObjectKind::VentoraTextDocument> {
public:
    using DocumentOfKind::DocumentOfKind;

    static RString& utfText();
    RString getDataBuffer() override { return utfText(); }
};
