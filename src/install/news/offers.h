#pragma once

#include <string>
#include <vector>

/// A title that can be bought (docs/formats/news.md). The texts are outside input, in Latin-1.
struct XMLEntry {
    static constexpr char kNoOrderPage[] = "<no>";

    /// The short name, in upper case.
    std::string book;
    std::string picture;
    std::string description;
    std::string onlineshop;
    std::string order = kNoOrderPage;
    int seen = 0;
    std::string version;
};

/// The offers in the text of an offers file, as far as it can be read.
std::vector<XMLEntry> parseOffers(std::string text);

/// The folder from which offers and news are read, without a slash at its end.
std::string newsFolder();

/// A file of that folder without its line ends; empty when it cannot be read.
std::string readNewsFile(const std::string& name);
