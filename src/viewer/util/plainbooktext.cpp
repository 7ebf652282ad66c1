#include "viewer/util/plainbooktext.h"

#include "base/encoding/ucsutf.h"
#include "base/encoding/utfutils.h"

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
