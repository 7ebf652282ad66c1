/*
 * Makes sample bytes and text that depend on nothing but the size and the state of the caller's
 * generator, so a fixed seed and the same order of calls give the same data again.
 */
#pragma once

#include <random>
#include <string>

inline std::string randomBytes(std::size_t size, std::mt19937& random) {
    std::string bytes(size, '\0');
    for (char& byte : bytes)
        byte = static_cast<char>(random());
    return bytes;
}

/// Words from a small vocabulary, which compress as a book's text does.
inline std::string randomText(std::size_t size, std::mt19937& random) {
    constexpr const char* kWords[] = {"Haus ",  "der ",   "Baum, ", "und ",     "Wasser. ", "ein ",
                                      "Stadt ", "lesen ", "Buch; ", "schnell ", "Garten\n"};
    std::string text;
    while (text.size() < size) {
        text += kWords[random() % std::size(kWords)];
        if (random() % 4 == 0) text += std::to_string(random() % 2000);
    }
    // Cuts the last word to the exact size.
    text.resize(size);
    return text;
}
