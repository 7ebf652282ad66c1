/*
 * Finds the built-in texts by binary search in the message table, which must therefore be sorted
 * by id. The loading and formatting functions all go through this one search and differ in what
 * they do when it finds nothing.
 */
#include "base/messages/appstrings.h"

#include <algorithm>

#include "base/messages/messagetable.h"
#include "base/strings/printf.h"

const char* findMessageText(int id) {
    const auto table = messageTable();
    // This is the first id not below the wanted one: for an id in a gap, the next higher one or
    // the end.
    const auto found = std::ranges::lower_bound(table, id, {}, &Message::id);
    return found != table.end() && found->id == id ? found->text : nullptr;
}

bool loadStringFromResources(std::string& text, int id) {
    const char* found = findMessageText(id);
    if (found) text = found;
    return found != nullptr;
}

bool loadString(std::string& text, int id) {
    return loadStringFromResources(text, id);
}

std::string loadString(int id) {
    const char* found = findMessageText(id);
    return found ? found : "";
}

bool formatString(std::string& text, int id, ...) {
    const char* format = findMessageText(id);
    std::va_list arguments;
    va_start(arguments, id);
    text = format ? formattedList(format, arguments) : std::string();
    va_end(arguments);
    return true;
}
