/*
 * Keeps the styles in a list, whose elements never move, and finds them through an index of
 * iterators. The index keys are views of the names inside those styles, so a key must not be used
 * once its style is gone.
 */
#include "markup/style/styledefinitionlist.h"

#include <ostream>

bool StyleDefinitionList::addStyleDef(std::string_view name, const StyleAttrs& attrs) {
    const auto style = styles_.emplace(styles_.end(), name, attrs);
    // Emplacing alone would not replace an existing entry, and assigning to it would keep the key
    // that views the earlier style's name.
    byName_.erase(style->name());
    byName_.emplace(style->name(), style);
    return true;
}

const AtomStyle* StyleDefinitionList::getStyle(std::string_view name) const {
    const auto entry = byName_.find(name);
    return entry == byName_.end() ? nullptr : &*entry->second;
}

void StyleDefinitionList::replaceAttrs(std::string_view name, const StyleAttrs* attrs) {
    const auto entry = byName_.find(name);
    // The cast leaves the name out of the assignment, so the index key stays valid.
    if (attrs && entry != byName_.end()) static_cast<StyleAttrs&>(*entry->second) = *attrs;
}

bool StyleDefinitionList::removeStyleDef(std::string_view name) {
    // The entry leaves the index while the name that its key views still exists.
    const auto entry = byName_.extract(name);
    if (!entry) return false;
    styles_.erase(entry.mapped());
    return true;
}

void StyleDefinitionList::free() {
    byName_.clear();
    styles_.clear();
}

bool StyleDefinitionList::readStyle(LittleParser& parser) {
    AtomStyle style;
    return style.read(parser) && addStyleDef(style);
}

std::ostream& operator<<(std::ostream& out, const StyleDefinitionList& list) {
    for (const auto& [name, style] : list.byName_) {
        out << "Style(" << name << "):" << &*style;
    }
    return out;
}
