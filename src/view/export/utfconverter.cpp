/*
 * Converts entry markup to RTF, HTML or plain text. Each conversion makes a fresh writer, lets
 * walkMarkup fill it and then takes its text, so no state passes from one call to the next.
 */
#include "view/export/utfconverter.h"

#include "base/hooks/textviewerfactory.h"
#include "view/export/htmlwriter.h"
#include "view/export/markupwalker.h"
#include "view/export/plaintextwriter.h"
#include "view/export/rtfwriter.h"

std::string UTFConverter::utfToRtf(std::string_view markup, bool useSymbolFonts,
                                   std::string_view before) {
    RtfWriter writer(useSymbolFonts);
    walkMarkup(markup, writer, before);
    // The writer's codes refer to font 0 and colour 1, so this header must declare both, with red
    // second in the colour table.
    return R"({\rtf1\ansi \deff0{\fonttbl{\f0\froman )" + getRTFdefaultname() +
           R"(;}}{\colortbl\red0\green0\blue0;\red255\green0\blue0;})" + writer.takeText() +
           R"( \par })";
}

std::string UTFConverter::utfToHTML(std::string_view markup, std::string_view imageDirectory) {
    HtmlWriter writer(imageDirectory);
    walkMarkup(markup, writer);
    // The title is complete only after the walk, which gathers it from the headings.
    return "<HTML><TITLE>" + writer.title() + "</TITLE><BODY>" + writer.takeText() +
           "</BODY></HTML>\r\n";
}

std::string UTFConverter::utfToAnsi(std::string_view markup, std::string_view before) {
    PlainTextWriter writer;
    // If before opened a two-column table and its first cell, the next cell tag in markup yields a
    // tab; without before it would yield nothing.
    walkMarkup(markup, writer, before);
    return writer.takeText();
}

std::string UTFConverter::utfToUnicodeHTML(std::string_view markup,
                                           std::string_view imageDirectory) {
    HtmlWriter writer(imageDirectory, ExportWriter::Encoding::Utf8);
    walkMarkup(markup, writer);
    return "<HTML><HEAD><meta charset=\"utf-8\"><TITLE>" + writer.title() +
           "</TITLE></HEAD><BODY>" + writer.takeText() + "</BODY></HTML>\n";
}

std::string UTFConverter::utfToUnicodeText(std::string_view markup, std::string_view before) {
    PlainTextWriter writer(ExportWriter::Encoding::Utf8);
    walkMarkup(markup, writer, before);
    return writer.takeText();
}

std::string UTFConverter::getRTFdefaultname() {
    return textviewerFactory()->defaultFontName();
}
