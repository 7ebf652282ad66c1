#pragma once

#include <cstdint>
#include <string_view>

/// What a book looks like in the selection bar when its description does not say. Publishers have
/// the numbers 0 to 6. This edition lists none of their book names, logos or addresses.
class BookPublisherInfos {
public:
    static constexpr int kDefaultPublisher = 2;
    static constexpr int kNoPublisher = 7;
    static constexpr int kUserBooks = 8;

    /// Goes by the beginning of the book's short name, ignoring case.
    static int bookName2PublisherId(std::string_view bookName);

    /// Empty when there is none.
    static const char* publisherURL(int publisher);

    /// As 0xRRGGBB.
    static void getTitleColors(int publisher, std::uint32_t& background, std::uint32_t& text);

    /// The name of a file in the folder "bookicons"; empty when there is none.
    static const char* getPublisherLogoName(int publisher);
};
