#pragma once

#include <string>
#include <string_view>

class EventBase;

/// A short notation: `[` `]` word, `P` `/P` paragraph, `+B` `-B` style, `<` `>` overlay, `'text'`.
std::string describe(const EventBase& event);

enum class Offsets { Hidden, Shown };

/// The events of an entry, less the two that begin and the one that ends every entry.
std::string traceOf(std::string_view markup, Offsets offsets = Offsets::Hidden);
