#include "viewer/util/plainbooktext.h"

#include "base/encoding/ucsutf.h"
#include "base/encoding/utfutils.h"
#include "base/util/ascii.h"

QString plainBookText(std::string_view markup) {
    const std::string text = UtfUtils::normalizeUTFText(
        markup, kTextKeepPunctuation | kTextKeepDashes | kTextKeepMarks | kTextKeepNotation);
    QString plain;
    unsigned position = 0;
    while (const int character = C_UCS_UTF::getUnicodeCharacterFromUTFString(text, position)) {
        if (character > 0) plain += QChar(character);
    }
    return plain.simplified();
}

QString typedBookText(std::string_view markup) {
    QString typed;
    unsigned position = 0;
    while (position < markup.size()) {
        if (markup[position] == '@' && position + 1 < markup.size()) {
            const char escaped = markup[position + 1];
            position += 2;
            if (!ascii::isDigit(escaped)) typed += QChar(static_cast<unsigned char>(escaped));
        } else if (const int character =
                       C_UCS_UTF::getUnicodeCharacterFromUTFString(markup, position)) {
            if (character > 0) typed += QChar(character);
        } else {
            break;
        }
    }
    return typed;
}
