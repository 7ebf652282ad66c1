/*
 * Reads the `{ name = value, ... }` blocks of a style sheet pair by pair and hands each to a
 * callback, so that the caller decides what a name means.
 */
#include "markup/sheet/namevalueblock.h"

#include "markup/sheet/littleparser.h"

bool readNameValuePair(LittleParser& parser, const PairReceiver& receive) {
    if (const std::optional<std::string> name = parser.getWord()) {
        const char delimiter = parser.skipToDelimiter("=,}");
        if (delimiter != '=') return delimiter == ',';
        // A value is one token: of `A = x y,` the receiver gets "x", and the rest is skipped
        // below.
        receive({*name, parser.getWord()});
    }
    return parser.skipToDelimiter(",}") == ',';
}

bool readNameValueBlock(LittleParser& parser, const PairReceiver& receive) {
    if (!parser.skipToDelimiter("{")) return false;
    // Stops at the "}" and at the end of the input alike.
    while (readNameValuePair(parser, receive)) {
    }
    return true;
}

bool readNamedBlock(LittleParser& parser, std::string& name, const PairReceiver& receive) {
    const std::optional<std::string> word = parser.getWord();
    if (!word) return false;
    name = *word;
    return readNameValueBlock(parser, receive);
}
