#pragma once

#include <cstddef>
#include <iosfwd>
#include <list>
#include <string_view>
#include <unordered_map>

#include "markup/style/atomstyle.h"

/// The named styles of a style sheet. A style keeps its address until it is removed.
class StyleDefinitionList {
public:
    StyleDefinitionList() = default;
    StyleDefinitionList(const StyleDefinitionList&) = delete;
    StyleDefinitionList& operator=(const StyleDefinitionList&) = delete;

    /// Adds a copy. An earlier style of that name stays alive, but can no longer be found.
    bool addStyleDef(std::string_view name, const StyleAttrs& attrs);
    bool addStyleDef(const AtomStyle& style) { return addStyleDef(style.name(), style); }

    /// Null when there is none.
    const AtomStyle* getStyle(std::string_view name) const;

    /// Overwrites all attributes of the named style. Does nothing without such a style or `attrs`.
    void replaceAttrs(std::string_view name, const StyleAttrs* attrs);

    bool removeStyleDef(std::string_view name);
    void free();

    /// Hidden styles count too.
    std::size_t count() const { return styles_.size(); }

    /// Adds the style whose block comes next, if that can be read.
    bool readStyle(LittleParser& parser);

    friend std::ostream& operator<<(std::ostream& out, const StyleDefinitionList& list);

private:
    std::list<AtomStyle> styles_;

    /// Each key is the name inside the style that it leads to.
    std::unordered_map<std::string_view, std::list<AtomStyle>::iterator> byName_;
};
