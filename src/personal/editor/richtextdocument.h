#pragma once

#include <string>
#include <string_view>

#include "personal/editor/formatstates.h"

class QTextCharFormat;
class QTextDocument;

// Between the editor's document and the rich text of the converters. Qt's own HTML does not serve:
// it writes black as a colour and an empty line as two breaks, and drops empty paragraphs.

TextFormat textFormatOf(const QTextCharFormat& format);

/// A closed paragraph for each line.
std::string richTextOf(const QTextDocument& document);

enum class Blanks { Keep, Collapse };

/// Replaces the content by what `UTFtoQtRichEditText` wrote, as one step that can be undone.
void setRichText(QTextDocument& document, std::string_view richText, Blanks blanks);
