#include "install/news/offers.h"

#include "base/files/pathutils.h"
#include "base/files/wholefile.h"
#include "base/strings/xmltext.h"
#include "base/util/ascii.h"
#include "base/util/numbers.h"
#include "config/settings/profile.h"

namespace {

constexpr struct {
    std::string_view element;
    std::string XMLEntry::*field;
} kTextFields[] = {
    {"book", &XMLEntry::book},
    {"picture", &XMLEntry::picture},
    {"description", &XMLEntry::description},
    {"onlineshop", &XMLEntry::onlineshop},
    {"order", &XMLEntry::order},
    {"version", &XMLEntry::version},
};

XMLEntry parseOffer(std::string text) {
    XMLEntry offer;
    for (std::string name, value, attributes; getNextXMLElement(text, name, value, attributes);) {
        if (name == "seen") offer.seen = leadingInt(value);
        for (const auto& [element, field] : kTextFields) {
            if (name == element) offer.*field = value;
        }
    }
    offer.book = ascii::uppered(offer.book);
    return offer;
}

}  // namespace

std::vector<XMLEntry> parseOffers(std::string text) {
    std::string name, root, attributes;
    if (!getNextXMLElement(text, name, root, attributes)) return {};

    std::vector<XMLEntry> offers;
    for (std::string content; getNextXMLElement(root, name, content, attributes);)
        offers.push_back(parseOffer(content));
    return offers;
}

std::string newsFolder() {
    std::string folder = getDatabasePath() + "/news";
    fixDelimiters(folder);
    return folder;
}

std::string readNewsFile(const std::string& name) {
    std::string text = readWholeFile(newsFolder() + '/' + name, kTextFileLimit).value_or("");
    std::erase_if(text, [](char c) { return c == '\r' || c == '\n'; });
    return text;
}
