#pragma once

#include <string_view>

#include <QString>

/// A letter and its combining marks in as few characters as Unicode allows. Strokes and hooks,
/// which the books treat as marks, give the letter that has them built in.
QString composeAccented(std::u16string_view letter, std::u16string_view marks);
