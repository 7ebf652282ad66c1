#pragma once

#include <string>

/// The six formats that the text of a user's entry can have.
struct TextFormat {
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool red = false;
    bool superscript = false;
    bool subscript = false;

    bool operator==(const TextFormat&) const = default;
};

/// The state of markup that is being written. A setter answers the markup that makes the change.
class UtfFormatState {
public:
    std::string setBold(bool on);
    std::string setItalic(bool on);
    std::string setRed(bool on);

    /// These three are groups, which do not nest: while one is on, the others are refused.
    std::string setUnderline(bool on) { return setGroup(format_.underline, on, "\\u{"); }
    std::string setSuper(bool on) { return setGroup(format_.superscript, on, "\\sup{"); }
    std::string setSub(bool on) { return setGroup(format_.subscript, on, "\\sub{"); }

    /// Goes back to the format of a saved state.
    std::string setState(const UtfFormatState& saved);
    std::string italicBoldStyle() const;

    /// Whether a paragraph has begun that no break has ended yet.
    bool inParagraph = false;

private:
    std::string setGroup(bool& flag, bool on, const char* opening);

    TextFormat format_;
};

/// The state of rich text that is being written. Each span states the whole format.
class QtRichFormatState {
public:
    explicit QtRichFormatState(const TextFormat& format = {}) : format_(format) {}

    void setBold(bool on) { set(format_.bold, on); }
    void setItalic(bool on) { set(format_.italic, on); }
    void setUnderline(bool on) { set(format_.underline, on); }
    void setRed(bool on) { set(format_.red, on); }
    void setSuper(bool on) { set(format_.superscript, on); }
    void setSub(bool on) { set(format_.subscript, on); }
    void setState(const QtRichFormatState& other);

    bool isUnderlined() const { return format_.underline; }
    bool isRed() const { return format_.red; }
    bool isSuperscript() const { return format_.superscript; }
    bool isSubscript() const { return format_.subscript; }

    /// The tag that opens a span, and one that closes it if there is any.
    std::string getSpanAttributes();
    std::string closeSpanAttributes();

    /// Closes only once the format has changed, so until then spans of one style nest.
    std::string resetSpanAttributes() { return changed_ ? closeSpanAttributes() : ""; }

    /// What goes in front of each run of text, and behind the last.
    std::string getChanges();
    std::string closeChanges() { return closeSpanAttributes(); }

private:
    void set(bool& flag, bool on);

    TextFormat format_;
    bool changed_ = false;
    bool inSpan_ = false;
};
