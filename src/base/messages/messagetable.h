#pragma once

#include <span>

struct Message {
    int id;
    const char* text;  ///< Latin-1.
};

/// All built-in texts, by ascending id. Look one up through appstrings.h.
std::span<const Message> messageTable();
