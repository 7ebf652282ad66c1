#pragma once

#include <list>
#include <string_view>

#include "layout/anchors/atomanchor.h"

class AtomBase;

/// Makes the anchors and the named fragments of a document while it is parsed, and shows anchors
/// by styling the atoms that they cover. Null means that there was nothing to open or close.
class AnchorGenerator {
public:
    /// Both lists are the document's, and must outlive the generator.
    AnchorGenerator(AtomAnchorList& anchors, ExternalReferenceList& references)
        : anchors_(anchors), references_(references) {}

    /// Not owned; may be null.
    const AnchorTypeMap* typeMap() const { return typeMap_; }
    void setTypeMap(const AnchorTypeMap* typeMap) { typeMap_ = typeMap; }

    /// Forgets what the last parse has made: all anchors and fragments, and its own records.
    void reset();

    ExternalReference* addExternalReference(std::string_view record);
    const ExternalReference* findExternalReference(std::string_view record) const;

    const AtomAnchor* startAnchor(AtomPosition position, const ExternalReference* reference);
    const AtomAnchor* endAnchor(AtomPosition position, const ExternalReference* reference);
    const AtomAnchor* endLastAnchor(AtomPosition position);

    /// A fragment is found by its name in upper case, so that is how it has to be started.
    const AtomAnchor* startFragment(AtomPosition position, std::string_view name);
    const AtomAnchor* endFragment(AtomPosition position, std::string_view name);
    const AtomRange* findFragment(std::string_view name) const;

    /// An anchor without extent shows on the character behind it. Styles have to be removed with
    /// the same anchors that they were added with. `root` may be null.
    static void addAnchorStyles(const AtomAnchorList& anchors, AtomBase* root);
    static void removeAnchorStyles(const AtomAnchorList& anchors, AtomBase* root);

    const AtomAnchorList& anchors() const { return anchors_; }

private:
    AtomAnchorList& anchors_;
    ExternalReferenceList& references_;
    const AnchorTypeMap* typeMap_ = nullptr;
    ExternalReferenceList fragmentNames_;
    std::list<AtomAnchor> fragments_;
};
