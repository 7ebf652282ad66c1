/*
 * Builds and copies the page, whose layout comes entirely from ListContainerAtom; what it adds is
 * a reference-counted character buffer, which lives as long as any page that shares it.
 */
#include "layout/lines/pageatom.h"

PageAtom::PageAtom(int startOffset, StyleTree* style, std::size_t bufferSize)
    : ListContainerAtom(startOffset, style), buffer_(makeRef<RefCountedBuffer>(bufferSize)) {}

PageAtom::PageAtom(const PageAtom& other, AtomPosition from, AtomPosition to)
    : ListContainerAtom(other, from, to), buffer_(other.buffer_) {}

// Gives null when the range does not touch the page.
std::unique_ptr<AtomBase> PageAtom::copy(AtomPosition from, AtomPosition to) const {
    return overlaps(from, to) ? std::make_unique<PageAtom>(*this, from, to) : nullptr;
}

std::ostream& PageAtom::displayAtomTree(std::ostream& out, int indent) const {
    return displayAs("PageAtom", out, indent);
}
