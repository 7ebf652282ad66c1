#include "markup/generator/eventmapper.h"

#include "base/strings/textref.h"
#include "markup/events/actionevent.h"
#include "markup/events/contentsevent.h"
#include "markup/generator/generator.h"
#include "markup/style/stylesheet.h"

bool EventMapper::activateStyle(Generator& generator, std::string_view name) {
    const AtomStyle* style = sheet_->getStyle(name);
    return style && generator.activateStyle(style);
}

bool EventMapper::activateStyle(Generator& generator, int red, int green, int blue, int scale) {
    return generator.activateStyle(sheet_->getStyle(red, green, blue, scale)) != nullptr;
}

bool EventMapper::mapEvent(EventBase& event, Generator& generator, const Context& context) {
    switch (event.getType()) {
        case EventType::Contents:
            return handleDataEvent(static_cast<ContentsEvent&>(event), generator);
        case EventType::Message: return true;
        case EventType::Tag: return handleTagEvent(event, generator, context);
        case EventType::Break: return handleBreakEvent(event, generator);
        case EventType::Action: return static_cast<ActionEvent&>(event).execute(generator, *sheet_);
    }
    return false;
}

bool EventMapper::handleDataEvent(const ContentsEvent& event, Generator& generator) const {
    if (ignoreActions_) return true;
    return generator.expandAtom(event.offset(), event.dataType(), TextRef(event.text()).untilNul());
}

bool EventMapper::handleBreakEvent(const EventBase&, Generator&) const {
    if (ignoreActions_) return true;
    return false;  // TODO(wire): BreakEvent
}

bool EventMapper::handleTagEvent(const EventBase&, Generator&, const Context&) {
    if (!keepVariables_) variables_.free();
    return false;  // TODO(wire): StyleSheet::translate and ActionBase::createAction
}
