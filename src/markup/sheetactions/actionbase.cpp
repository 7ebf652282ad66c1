#include "markup/sheetactions/actionbase.h"

#include "base/util/numbers.h"
#include "layout/anchors/externalreference.h"
#include "markup/events/documentparser.h"
#include "markup/sheetactions/actionfamilies.h"
#include "view/document/dbmessageconstructor.h"

std::unique_ptr<ActionBase> ActionBase::createAction(ActionID id, const Setting& setting) {
    if (auto action = createAtomAction(id, setting)) return action;
    if (auto action = createCounterAction(id, setting)) return action;
    return createDocumentAction(id, setting);
}

bool ActionBase::setParameters(const ActionDefinition::Parameters& parameters) {
    parameters_ = parameters;
    return true;
}

int ActionBase::number(int index) const {
    return leadingInt(text(index));
}

int ActionBase::numberOr(int index, int whenEmpty) const {
    return text(index).empty() ? whenEmpty : number(index);
}

bool ActionBase::isPercentage(int index) const {
    return text(index).find('%') != std::string::npos;
}

std::string ActionBase::normalized(std::string_view address) const {
    return setting_.context.parser.normalizeDBRequest(address);
}

ActionBase::InlineRequest ActionBase::inlineRequest(std::string_view name) const {
    if (setting_.reference) return {std::string(name), setting_.reference->record()};

    const std::string address = normalized(name);
    DBMessageConstructor* requests = setting_.context.requests;
    if (!requests) return {address, address};
    return {address, requests->composeInlineReq(address)};
}

std::string ActionBase::anchorRequest(std::string_view target, std::string_view linkType) const {
    const std::string address = normalized(target);
    DBMessageConstructor* requests = setting_.context.requests;
    if (!requests) return address;
    return requests->composeAnchorReq(address, linkType);
}
