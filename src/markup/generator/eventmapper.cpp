/*
 * Turns parse events into calls on the generator. `mapEvent` picks the handler by the event's
 * type. Text and breaks go straight to the generator, while a tag is first translated by the style
 * sheet into definitions, from which actions are made and executed. The variables live in the
 * mapper because they may have to last from one tag to the next.
 */
#include "markup/generator/eventmapper.h"

#include "base/strings/textref.h"
#include "layout/anchors/breakevent.h"
#include "markup/events/actionevent.h"
#include "markup/events/contentsevent.h"
#include "markup/events/tagevent.h"
#include "markup/generator/generator.h"
#include "markup/sheetactions/actionbase.h"
#include "markup/style/stylesheet.h"

bool EventMapper::activateStyle(Generator& generator, std::string_view name) {
    const AtomStyle* style = sheet_->getStyle(name);
    return style && generator.activateStyle(style);
}

bool EventMapper::activateStyle(Generator& generator, int red, int green, int blue, int scale) {
    return generator.activateStyle(sheet_->getStyle(red, green, blue, scale)) != nullptr;
}

bool EventMapper::mapEvent(EventBase& event, Generator& generator, const Context& context) {
    // The casts are unchecked and rely on `getType` naming the real class.
    switch (event.getType()) {
        case EventType::Contents:
            return handleDataEvent(static_cast<ContentsEvent&>(event), generator);
        case EventType::Message: return true;
        case EventType::Tag:
            return handleTagEvent(static_cast<TagEvent&>(event), generator, context);
        case EventType::Break: return handleBreakEvent(static_cast<BreakEvent&>(event), generator);
        case EventType::Action: return static_cast<ActionEvent&>(event).execute(generator, *sheet_);
    }
    return false;
}

bool EventMapper::handleDataEvent(const ContentsEvent& event, Generator& generator) const {
    // Dropped text counts as carried out, so that skipping does not look like a failure.
    if (ignoreActions_) return true;
    return generator.expandAtom(event.offset(), event.dataType(), TextRef(event.text()).untilNul());
}

bool EventMapper::handleBreakEvent(const BreakEvent& event, Generator& generator) const {
    if (ignoreActions_) return true;
    const int offset = event.offset();
    const Object& record = event.reference().record();
    switch (event.kind()) {
        case BreakEvent::Kind::AnchorStart:
            return generator.startAnchor(offset, &event.reference()) != nullptr;
        case BreakEvent::Kind::AnchorEnd:
            return generator.endAnchor(offset, &event.reference()) != nullptr;
        case BreakEvent::Kind::Inline:
            // The record gives the picture's name and also serves as its parameters. Without a new
            // atom the code must leave before `closeAtom`, which would have nothing of its own to
            // close.
            if (!generator.createPictureAtom(offset, record.field("Dest="), record, false, 0, 0))
                return false;
            generator.closeAtom(offset);
            return true;
        case BreakEvent::Kind::Background: {
            ObjectID id;
            record.ID(id);
            generator.setBackgroundImage(id.IDString(), record);
            return true;
        }
    }
    return false;
}

bool EventMapper::handleTagEvent(const TagEvent& tag, Generator& generator,
                                 const Context& context) {
    // Has to happen before `translate` receives the list, or the variables of the last tag would
    // still be known to this one.
    if (!keepVariables_) variables_.free();
    std::vector<ActionDefinition> definitions;
    if (!sheet_->translate(tag, variables_, definitions)) return false;

    const ActionBase::Setting setting{tag.offset(), tag.reference(), *this, context};
    // A tag that is translated into no actions counts as carried out.
    bool done = true;
    for (const ActionDefinition& definition : definitions) {
        const auto action = ActionBase::createAction(definition.function(), setting);
        if (!action) {
            done = false;
        } else if (!ignoreActions_ || action->isSystemAction()) {
            action->setParameters(definition.parameters());
            done = action->execute(generator);
        }
    }
    return done;
}
