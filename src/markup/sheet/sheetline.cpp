#include "markup/sheet/sheetline.h"

#include <istream>

bool readSheetLine(std::istream& input, std::string& line) {
    std::string text;
    for (char byte = 0; byte != '\n' && input.get(byte); text += byte) {
        if (byte != '\n' && text.size() == kMaxSheetLineLength) {
            input.setstate(std::ios::failbit);
            return false;
        }
    }
    if (text.empty()) return false;
    line = std::move(text);
    return true;
}
