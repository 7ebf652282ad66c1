/*
 * Turns parser events into short text, so that a test can compare a whole entry with one string.
 * traceOf runs the markup through a UTFParser until it yields no further event, has describe name
 * each one, and joins the names with blanks. describe finds the concrete type by trying casts in
 * turn, and the first match decides the notation.
 */
#include "eventtrace.h"

#include <sstream>
#include <vector>

#include "base/memory/deletestream.h"
#include "markup/actions/anchorevents.h"
#include "markup/actions/styleevents.h"
#include "markup/actions/tableevents.h"
#include "markup/events/contentsevent.h"
#include "markup/parser/utfparser.h"

namespace {

// Takes the first value apart from the rest so that commas stand just between values. A bool shows
// as a digit: call("table", 2, 3, true) gives table(2,3,1).
template <typename First, typename... Rest>
std::string call(std::string_view name, const First& first, const Rest&... rest) {
    std::ostringstream text;
    text << name << '(' << first;
    ((text << ',' << rest), ...);
    return text.str() + ')';
}

template <typename Event>
const Event* as(const EventBase& event) {
    return dynamic_cast<const Event*>(&event);
}

}  // namespace

std::string describe(const EventBase& event) {
    if (const auto* e = as<ContentsEvent>(event)) {
        if (e->dataType() == DataFormat::Text) return '\'' + e->text() + '\'';
        return e->text() == "StartOverlay" ? "<" : e->text() == "EndOverlay" ? ">" : e->text();
    }
    if (as<StartWordEvent>(event)) return "[";
    if (as<EndWordEvent>(event)) return "]";
    if (as<StartParagraphEvent>(event)) return "P";
    if (as<EndParagraphEvent>(event)) return "/P";
    if (as<UpdateAtomStyleEvent>(event)) return "update";
    if (as<StartTableLineEvent>(event)) return "row";
    if (as<StartTableCellEvent>(event)) return "C";
    if (as<EndTableCellEvent>(event)) return "/C";
    if (as<EndTableEvent>(event)) return "/table";
    if (const auto* e = as<StartStyleEvent>(event)) return '+' + e->name;
    if (const auto* e = as<EndStyleEvent>(event)) return '-' + e->name;
    if (const auto* e = as<CreateTabEvent>(event)) return call("tab", e->name);
    if (const auto* e = as<UseTabEvent>(event)) return call("use", e->name);
    if (const auto* e = as<ExpandCellEvent>(event)) return e->toTheRight ? "right" : "down";
    if (const auto* e = as<StartTableEvent>(event))
        return call("table", e->columns, e->rows, e->automaticWidth);
    if (const auto* e = as<AddAnchorEvent>(event))
        return call(e->infoOnly ? "info" : "link", e->offset(), e->endOffset);
    if (const auto* e = as<CreatePictureEvent>(event)) {
        return call("picture", e->offset(), e->endOffset, e->picture, e->parameters, e->sound);
    }
    // Line and column styles share this base, so one cast reads the range and a second one picks
    // the name.
    if (const auto* e = as<CellRangeStyleEvent>(event)) {
        return call(as<SetLineStyleEvent>(event) ? "line" : "column", e->index, e->first, e->last,
                    e->frame ? "frame" : e->style);
    }
    // An event without a notation stays visible in the trace instead of vanishing from it.
    return "?";
}

std::string traceOf(std::string_view markup, Offsets offsets) {
    deletestream stream(markup);
    UTFParser parser;
    parser.reset(stream);

    std::vector<std::string> events;
    while (const EventPtr event = parser.getNextEvent()) {
        events.push_back(describe(*event));
        // The offset follows without a separator, so a word that starts at 5 shows as [5.
        if (offsets == Offsets::Shown) events.back() += std::to_string(event->offset());
    }
    std::string trace;
    // Adding to i, rather than subtracting from size(), keeps the unsigned comparison right for an
    // empty list. Of five events, those at 2 and 3 are joined; three or fewer give an empty trace.
    for (std::size_t i = 2; i + 1 < events.size(); ++i) {
        trace += (i > 2 ? " " : "") + events[i];
    }
    return trace;
}
