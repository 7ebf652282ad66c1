/*
 * Carries out the actions for words, paragraphs, tabs and rules by one generator call each, and
 * reports failure when that call returns null; the end of a word may also involve the quiz.
 */
#include "markup/actions/textevents.h"

#include "layout/atoms/containeratom.h"
#include "markup/generator/api.h"
#include "markup/style/styleattrs.h"

bool CloseAtomEvent::execute(API& api, StyleSheet&) {
    return api.closeAtom(offset()) != nullptr;
}

bool StartWordEvent::execute(API& api, StyleSheet&) {
    return api.createWordAtom(offset()) != nullptr;
}

bool EndWordEvent::execute(API& api, StyleSheet& sheet) {
    // The word must be closed before the review, which looks at the last child of the container
    // returned here. What the review does leaves the result unchanged.
    AtomBase* parent = api.closeAtom(offset());
    if (quiz && parent && parent->isContainer()) {
        quiz->reviewLastWord(static_cast<ContainerAtom&>(*parent), role, api, sheet);
    }
    return parent != nullptr;
}

bool StartParagraphEvent::execute(API& api, StyleSheet&) {
    return api.createParagraphAtom(offset()) != nullptr;
}

bool CreateTabEvent::execute(API& api, StyleSheet&) {
    return api.insertTabDefinition(offset(), name, HAlignType::Standard, NumberAttr::UNDEFINED) !=
           nullptr;
}

bool UseTabEvent::execute(API& api, StyleSheet&) {
    return api.insertTabNewBorder(offset(), name, HAlignType::Left) != nullptr;
}

bool CreateBarEvent::execute(API& api, StyleSheet&) {
    return api.createHorizontalRuleAtom(offset(), 0) != nullptr;
}
