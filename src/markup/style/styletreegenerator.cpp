#include "markup/style/styletreegenerator.h"

void StyleTreeGenerator::reset(const AtomStyle* base) {
    root_ = std::make_unique<StyleTree>(base);
    returnToRoot();
}

StyleTree* StyleTreeGenerator::activateStyle(const AtomStyle* style) {
    if (!current_ || current_->depth() >= kMaxNesting) return nullptr;
    StyleTree* node = current_->addStyle(style);
    if (node) current_ = node;
    return node;
}

StyleTree* StyleTreeGenerator::deactivateStyle(const AtomStyle* style) {
    if (current_) current_ = current_->removeStyle(style);
    return current_;
}
