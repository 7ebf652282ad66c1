/*
 * Turns text in the books' encoding into Qt strings. For display, UtfUtils takes the markup off
 * first and shownBookText() decodes what remains; the two plain forms only choose flags and tidy
 * the spaces. typedBookText() walks the markup itself, since escaped characters have to come back
 * as they were typed.
 */
#include "viewer/util/plainbooktext.h"

#include "base/encoding/ucsutf.h"
#include "base/encoding/utfutils.h"
#include "base/util/ascii.h"
#include "facade/objects/attributes.h"
#include "view/styles/specialcharacters.h"

QString shownBookText(std::string_view markup, unsigned flags) {
    const std::string text = UtfUtils::shownUTFText(markup, flags);
    QString shown;
    shown.reserve(static_cast<qsizetype>(text.size()));
    unsigned position = 0;
    while (const int character = C_UCS_UTF::getUnicodeCharacterFromUTFString(text, position)) {
        // A negative result is skipped without ending the loop; only zero ends it.
        if (character > 0) shown += QChar(realCharacter(static_cast<char16_t>(character)));
    }
    return shown;
}

QString plainBookText(std::string_view markup) {
    return shownBookText(
               markup, kTextKeepPunctuation | kTextKeepDashes | kTextKeepMarks | kTextKeepNotation)
        .simplified();
}

QString plainEntryTitle(const ObjectPtr& entry) {
    return shownBookText(UtfUtils::removeTitleContext(objectTitle(entry)), kPlainTitleFlags)
        .simplified();
}

QString typedBookText(std::string_view markup) {
    QString typed;
    unsigned position = 0;
    while (position < markup.size()) {
        // For example, "a@@b@1c" gives "a@bc": the second @ is kept as text, while an @ with a
        // digit is dropped whole. An @ at the very end has nothing to escape and is decoded like
        // other characters.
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
