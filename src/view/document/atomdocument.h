#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "layout/anchors/atomanchor.h"
#include "layout/anchors/breakposition.h"
#include "layout/format/formatline.h"
#include "markup/generator/generator.h"
#include "view/document/dbmessageconstructor.h"
#include "view/document/documentimages.h"

class deletestream;
class EventMapper;
class FormCallbacks;
class ProgressBase;
class RStringArray;

/// A source text with its anchor records, and the atom tree that a parse makes of them. The usual
/// order is `data`, `setExternalReferences`, `parse`.
class AtomDocument : public DBMessageConstructor {
public:
    /// What a document uses without owning it. All must outlive the document; pointers may be null.
    struct Services {
        ImageServer& images;
        DingbatServer& dingbats;
        FormCallbacks* formCallbacks = nullptr;
        ProgressBase* progress = nullptr;
        RStringArray* seenAddresses = nullptr;  ///< A remote document enters its own.
    };

    /// The colours that a document can choose by itself.
    enum class Color { Background, Text, Link, SeenLink };

    /// `record` holds the document's attributes. Neither the parser nor the mapper may be null.
    AtomDocument(const Object& record, const ObjectDocumentInfo& info,
                 std::unique_ptr<DocumentParser> parser, std::unique_ptr<EventMapper> mapper,
                 const Services& services, bool defaultColorsOnReset);
    virtual ~AtomDocument();

    // The source text.

    /// Replaces the text. The tree stays as it is until the next parse.
    void data(std::unique_ptr<deletestream> stream);
    void data(std::string_view text);

    /// The text from one offset up to, but without, another. Both are clamped to the text.
    RString getDocumentData(int from, int to) const;

    // The tree.

    /// Builds a new tree, with the named style, if any, over all of it. Without `deleteOld`, trees
    /// taken with `takeTree` stay usable. 0 without a text, otherwise as `Generator::stop`.
    virtual int parse(ImgLoaderCallbacks* callbacks = nullptr, std::string_view styleName = {},
                      bool deleteOld = true);

    /// The same with the style of that colour and scale.
    int parse(int red, int green, int blue, int scale, ImgLoaderCallbacks* callbacks,
              bool deleteOld);

    bool isParsing() const { return parseDepth_ > 0; }

    /// Null before the first parse.
    AtomBase* rootAtom() { return generator_.rootAtom(); }
    const AtomBase* rootAtom() const { return generator_.rootAtom(); }

    /// A tree with its anchors and their records. It must not outlive its document.
    struct Tree {
        ExternalReferenceList references;
        AtomAnchorList anchors;
        std::shared_ptr<AtomBase> root;
    };

    /// Leaves the document without any of the three.
    Tree takeTree();

    Generator& generator() { return generator_; }
    const Generator& generator() const { return generator_; }

    /// Null when the style sheet has no such style.
    const AtomStyle* getStyle(std::string_view name) const;

    /// Lets the tree's styles follow a change of the style sheet or of the fonts.
    void recombineAllStyles();

    /// Whose pictures are asked for from now on.
    void setObjDocInfo(const ObjectDocumentInfo& info) { images_.setObjDocInfo(info); }

    // Anchors. In a text of records, an empty line ends each.

    const AtomAnchorList& anchors() const { return anchors_; }
    const ExternalReferenceList& externalReferences() const { return externalReferences_; }

    /// Replaces the records for the next parse, which moves their positions by `offset`.
    void setExternalReferences(std::string_view records, int offset = 0);

    /// Replaces all anchors of the tree, the links of its markup too, without a parse.
    virtual void changeExternalReferences(std::string_view records);

    /// Shows at once; without a tree, after the first parse.
    virtual void addExternalReference(std::string_view record);

    /// Removes the first anchor that has the record's "ObjectID=".
    virtual void removeExternalReference(std::string_view record);

    /// Whether records were set that the tree does not show yet.
    bool referencesChanged() const { return referencesChanged_; }

    // What the canvas is told.

    CanvasGenerator& canvasGenerator() { return generator_.canvasGenerator(); }
    const CanvasGenerator& canvasGenerator() const { return generator_.canvasGenerator(); }

    /// Applies the colours and the body offset of the document's record, as every parse does.
    void initCanvasGenerator();

    /// Also sets the colour's variant for selected text.
    void setColor(Color which, std::uint8_t red, std::uint8_t green, std::uint8_t blue);

    void setTitle(std::string_view title);
    RString getTitle() const;

    /// The address against which the targets of links are resolved.
    void setBase(std::string_view base);
    RString getBase() const;

    // DBMessageConstructor
    RString composeInlineReq(std::string_view text) override;
    RString composeAnchorReq(std::string_view destination, std::string_view linkType) override;
    void composeFormReq(Form* form, RString& request, RString& query) override;

protected:
    DocumentParser& parser() const { return *parser_; }

private:
    bool startTree(ImgLoaderCallbacks* callbacks, bool deleteOld);
    void transformExtRefs();

    /// Returns the offset of the last event.
    int mapEvents(ImgLoaderCallbacks* callbacks);
    void addAnchorFor(const ExternalReference& reference);

    Object object_;
    std::string referrer_;  ///< The document's own address.
    FormCallbacks* formCallbacks_;
    RStringArray* seenAddresses_;

    std::unique_ptr<deletestream> data_;
    int bodyOffset_ = 0;
    std::unique_ptr<DocumentParser> parser_;
    std::unique_ptr<EventMapper> eventMapper_;
    int parseDepth_ = 0;

    ExternalReferenceList externalReferences_;
    ExternalReferenceList replacedReferences_;  ///< Kept for the anchors that still point to them.
    bool referencesChanged_ = true;
    int referenceOffset_ = 0;
    AtomAnchorList anchors_;
    BreakPositionList breakPositions_;

    FormatLineList formatStatus_;
    DocumentImages images_;
    Generator generator_;  ///< Last, since it uses the others up to its end.
};
