#pragma once

class StyleDefinitionList;

/// The styles "ListboxItem<n>" exist for these and all numbers between them.
inline constexpr int globalMinListStyleNr = 4;
inline constexpr int globalMaxListStyleNr = 100;

/// Adds the styles of every entry, tooltip, label and list item.
void utfStyleInit(StyleDefinitionList& list);
