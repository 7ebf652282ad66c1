/*
 * Tracks the format reached while text is being written. UtfFormatState works by difference: a
 * setter answers the markup for its step, or an empty string if nothing changes. QtRichFormatState
 * has setters that write nothing; getChanges then opens a span that states the format they have
 * led to.
 */
#include "personal/editor/formatstates.h"

#include <utility>

std::string UtfFormatState::setBold(bool on) {
    // std::exchange stores the new flag before italicBoldStyle reads it. Bold and italic share one
    // switch, so bold going off in bold italic text gives "@2", which keeps the italic, and not
    // "@0".
    return std::exchange(format_.bold, on) == on ? "" : italicBoldStyle();
}

std::string UtfFormatState::setItalic(bool on) {
    return std::exchange(format_.italic, on) == on ? "" : italicBoldStyle();
}

std::string UtfFormatState::setRed(bool on) {
    if (std::exchange(format_.red, on) == on) return {};
    return on ? "@5" : "@6";
}

std::string UtfFormatState::setGroup(bool& flag, bool on, const char* opening) {
    const bool inGroup = format_.underline || format_.superscript || format_.subscript;
    // A refused group leaves its flag off. Switching it off later then writes no "}", which would
    // close the other group too early.
    if (flag == on || (on && inGroup)) return {};
    flag = on;
    return on ? opening : "}";
}

std::string UtfFormatState::setState(const UtfFormatState& saved) {
    std::string markup = setSuper(saved.format_.superscript);
    markup += setSub(saved.format_.subscript);
    markup += setUnderline(saved.format_.underline);
    markup += setBold(saved.format_.bold);
    markup += setItalic(saved.format_.italic);
    markup += setRed(saved.format_.red);
    return markup;
}

std::string UtfFormatState::italicBoldStyle() const {
    if (format_.italic) return format_.bold ? "@3" : "@2";
    return format_.bold ? "@7" : "@0";
}

void QtRichFormatState::set(bool& flag, bool on) {
    changed_ |= std::exchange(flag, on) != on;
}

void QtRichFormatState::setState(const QtRichFormatState& other) {
    changed_ |= std::exchange(format_, other.format_) != other.format_;
}

std::string QtRichFormatState::getSpanAttributes() {
    const std::pair<bool, const char*> declarations[] = {
        {format_.italic, "font-style:italic"},
        {format_.bold, "font-weight:600"},
        {format_.underline, "text-decoration:underline"},
        {format_.red, "color:#ff0000"},
        {format_.superscript, "vertical-align:super"},
        {format_.subscript, "vertical-align:sub"},
        {!format_.superscript && !format_.subscript, "font-size:12pt;font-family:Arial"},
    };
    // Bold red text gets "font-weight:600;color:#ff0000;font-size:12pt;font-family:Arial". Raised
    // and lowered text goes without the size and the font.
    std::string style;
    for (const auto& [applies, declaration] : declarations) {
        if (applies) style.append(style.empty() ? "" : ";").append(declaration);
    }
    inSpan_ = true;
    return "<span style=\"" + style + "\">";
}

std::string QtRichFormatState::closeSpanAttributes() {
    return std::exchange(inSpan_, false) ? "</span>" : "";
}

std::string QtRichFormatState::getChanges() {
    // Needs a statement of its own: the operands of + have no fixed order, and getSpanAttributes
    // sets inSpan_, by which the closing is decided.
    const std::string closing = resetSpanAttributes();
    return closing + getSpanAttributes();
}
