/*
 * Escapes and unescapes text, and reads a sequence of elements by cutting one at a time off the
 * front of a string. `getNextXMLElement` examines the opening tag through a view, erases it from
 * the string and leaves the rest to `takeContent`; another call on the shortened text gives the
 * next element.
 */
#include "base/strings/xmltext.h"

#include <algorithm>
#include <iterator>

#include "base/strings/stdstringutils.h"
#include "base/util/ascii.h"

namespace {

struct Escape {
    std::string_view character;
    std::string_view entity;
};

/// The ampersand is escaped first and unescaped last.
constexpr Escape kEscapes[] = {
    {"&", "&amp;"}, {"<", "&lt;"}, {">", "&gt;"}, {"\"", "&quot;"}, {"'", "&apos;"},
};

// The length is given because the NUL would otherwise end the literal.
constexpr std::string_view kEndsOfAttributes{"/>\0", 3};

/// Moves what stands before the closing tag from `text` to `content`.
bool takeContent(std::string& text, const std::string& name, std::string& content) {
    const std::string closingTag = "</" + name + ">";
    const std::size_t end = findCaseInsensitive(text, closingTag);
    if (end == text.npos) {
        text.clear();
        return false;
    }
    content = text.substr(0, end);
    text.erase(0, end + closingTag.size());
    return true;
}

}  // namespace

void XMLEscape(std::string& text) {
    // Were the ampersand last, "<" would become "&lt;" and then "&amp;lt;".
    for (const Escape& escape : kEscapes)
        replace(text, escape.character, escape.entity);
}

void XMLUnescape(std::string& text) {
    std::for_each(std::rbegin(kEscapes), std::rend(kEscapes),
                  [&](const Escape& escape) { replace(text, escape.entity, escape.character); });
}

bool getNextXMLElement(std::string& text, std::string& name, std::string& content,
                       std::string& attributes) {
    name.clear();
    content.clear();
    attributes.clear();
    trim(text);
    const std::size_t opening = text.find('<');
    if (opening == text.npos) return false;

    std::string_view rest = std::string_view(text).substr(opening + 1);
    name.assign(rest.begin(), std::find_if_not(rest.begin(), rest.end(), ascii::isAlnum));
    rest.remove_prefix(name.size());

    const std::size_t length = std::min(rest.find_first_of(kEndsOfAttributes), rest.size());
    attributes = ascii::trimmed(rest.substr(0, length));
    XMLUnescape(attributes);
    rest.remove_prefix(length);

    const bool selfClosing = rest.starts_with('/');
    if (selfClosing) rest.remove_prefix(1);
    if (!rest.starts_with('>')) return false;

    // `rest` begins at the ">", so this removes everything up to and including it and leaves
    // `rest` invalid. For "<a>hi</a>" that is 9 - 7 + 1 = 3 bytes.
    text.erase(0, text.size() - rest.size() + 1);
    return selfClosing || takeContent(text, name, content);
}
