#pragma once

#include "layout/lines/listcontaineratom.h"
#include "view/glyphs/refcountedbuffer.h"

/// The root of an entry. It stacks paragraphs and tables, and holds the characters of all words.
class PageAtom final : public ListContainerAtom {
public:
    /// `bufferSize` is the number of characters that the words may take up.
    PageAtom(int startOffset, StyleTree* style, std::size_t bufferSize);

    /// The copy shares the buffer.
    PageAtom(const PageAtom& other, AtomPosition from, AtomPosition to);

    RefCountedBuffer* buffer() const { return buffer_.get(); }

    AtomType getAtomType() const override { return kPageAtom; }

    /// A page keeps its style.
    bool updateAtomStyle(int, StyleTree*) override { return true; }
    std::unique_ptr<AtomBase> copy(AtomPosition from, AtomPosition to) const override;
    std::ostream& displayAtomTree(std::ostream& out, int indent) const override;

private:
    RefPtr<RefCountedBuffer> buffer_;
};
