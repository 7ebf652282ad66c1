/*
 * Answers how a book is presented, from a fixed table whose row number is the publisher number.
 * The beginning of a book's name leads to a number, and `publisherAt` leads from there to colors,
 * logo and address. The returned texts are literals, so they stay valid and nobody frees them.
 */
#include "storage/tables/publishers.h"

#include <array>

#include "base/util/ascii.h"

namespace {

struct Publisher {
    std::uint32_t titleBackground;
    std::uint32_t titleText;
    const char* logo = "";
    const char* address = "";
};

constexpr const char* kUserLogo = "vk_userl.bmp";

// Rows 7 and 8 belong to `kNoPublisher` and `kUserBooks`, so a row inserted before them would
// shift both.
constexpr std::array<Publisher, 9> kPublishers = {{
    {0xA91110, 0xFFFFFF},
    {0xFFFFFF, 0x000000},
    {0x000080, 0xFFFFFF},
    {0xA91110, 0xFFFFFF},
    {0xFFFF00, 0x0000FF},
    {0xFFFF00, 0x0000FF},
    {0xFFFF00, 0x0000FF},
    {0xFFFFFF, 0x000000, kUserLogo},
    {0xFFFFFF, 0x000000, kUserLogo},
}};

struct NamePrefix {
    std::string_view prefix;
    int publisher;
};

/// The first that matches decides.
constexpr NamePrefix kNamePrefixes[] = {
    {"USERBK", BookPublisherInfos::kUserBooks},
    {"NUSERBK", BookPublisherInfos::kUserBooks},
};

const Publisher& publisherAt(int number) {
    const bool known = number >= 0 && number < std::ssize(kPublishers);
    // A number outside the table, such as -1 or 9, gets row 7: black on white with the user logo.
    return kPublishers[known ? number : BookPublisherInfos::kNoPublisher];
}

}  // namespace

int BookPublisherInfos::bookName2PublisherId(std::string_view bookName) {
    for (const auto& [prefix, publisher] : kNamePrefixes) {
        if (ascii::startsWithIgnoringCase(bookName, prefix)) return publisher;
    }
    // A name without a listed prefix counts as publisher 2, not as `kNoPublisher`. So "userbk01"
    // gives 8 and "ATLAS" gives 2.
    return kDefaultPublisher;
}

const char* BookPublisherInfos::publisherURL(int publisher) {
    return publisherAt(publisher).address;
}

void BookPublisherInfos::getTitleColors(int publisher, std::uint32_t& background,
                                        std::uint32_t& text) {
    background = publisherAt(publisher).titleBackground;
    text = publisherAt(publisher).titleText;
}

const char* BookPublisherInfos::getPublisherLogoName(int publisher) {
    return publisherAt(publisher).logo;
}
