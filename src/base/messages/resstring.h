#pragma once

/// Holds the text of a string id as a C string. An id without text gives the empty string.
///
/// The texts are static: they stay valid for the whole run, and nothing here allocates, so the
/// out-of-memory message can be had when it is needed.
class ResString {
public:
    explicit ResString(unsigned id = 0);

    const char* getString() const { return text_; }

    /// Looks the id up and holds its text. The edition's out-of-memory message is returned without
    /// replacing the text held.
    const char* getString(unsigned id);

    /// Fixes the out-of-memory message for the run, as the first lookup does.
    static void initialize();

private:
    const char* text_ = "";
};
