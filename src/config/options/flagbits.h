#pragma once

#include <initializer_list>

// Several flags in one stored number; the first of the list is bit 0.

inline int packFlags(std::initializer_list<bool> flags) {
    int word = 0;
    int bit = 0;
    for (bool flag : flags)
        word |= int{flag} << bit++;
    return word;
}

inline void unpackFlags(int word, std::initializer_list<bool*> flags) {
    int bit = 0;
    for (bool* flag : flags)
        *flag = word >> bit++ & 1;
}
