#pragma once

#include "objects/core/hgobject.h"

struct BaseFD;
class LinkList;

/// An object with data of its own, such as an entry's text or a picture, and with anchors.
class Document : public HGObject {
public:
    explicit Document(const Object& record);
    ~Document() override;

    RString Path() const { return attribute("Path="); }
    RString DocType() const { return attribute("DocumentType="); }
    RString Presentation() const { return attribute("PresentationHints="); }

    /// The copyright text of the document's book.
    RString getCopyright() const;

    /// Also loads the anchors if they are stale.
    void update() override;
    void invalidate(UpdateAction action) override;

    // Data

    /// Empty when the document cannot be opened; the emergency text when it yields no bytes. A text
    /// of more than 8 MiB is cut there.
    /// Move binary data on: copy-constructing an `RString` stops at the first NUL.
    RString getDataBuffer() override;
    RString getDataBufferWithoutLastParagraph() override;

    /// Reads all the data through a descriptor that is open for reading. False on a read error.
    virtual bool loadDocument(BaseFD& descriptor, RString& text);

    /// Writing invalidates the document, also when it stops early and answers false.
    bool putData(std::string_view data) override;
    bool putDataFromFile(std::string_view path) override;
    bool putDataWithFulltextIndex(std::string_view data) { return realPutData(data, true); }
    bool realPutData(std::string_view data, bool indexFulltext);

    /// Adds a last paragraph that offers the text's first external sound inline.
    static void replaceExternSoundsWithInternSounds(std::string& text);

    // Anchors. They are loaded once and replaced when they are invalidated, so copy a list before
    // you change objects while walking it.

    /// The anchors at which the document's links start.
    const ObjectList& srcAnchors();

    /// All its other anchors.
    const ObjectList& destAnchors();

    /// The links in the order of their positions.
    LinkList& links();

    virtual void loadAnchors();
    virtual void reLoadAnchors();

    // Relations and changes

    /// What links to the document or to its destination anchors; gathered once.
    ObjectList references() override;

    ObjectPtr getPrev(const ObjectList* list = nullptr) override;
    ObjectPtr getNext(const ObjectList* list = nullptr) override;
    ObjectList myParents() override;

    /// When the data cannot be written, the record is erased again.
    bool insert(const ObjectPtr& parent, std::string_view fileName = {},
                std::string_view data = {}) override;
    bool erase() override;
    bool moveTo(const ObjectPtr& from, const ObjectPtr& to) override;
    bool copyTo(const ObjectPtr& to) override;
    bool unlinkFrom(const ObjectPtr& parent) override;

private:
    void dropAnchors();

    bool anchorsLoaded_ = false;
    ObjectList srcAnchorList_;
    ObjectList destAnchorList_;
    ObjectList referenceList_;
    std::unique_ptr<LinkList> linkList_;
};
