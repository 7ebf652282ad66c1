#pragma once

#include <string>
#include <string_view>

/// The state of the on-screen keyboard, now and before the last change of its type.
class COptionsKeyboard {
public:
    /// The layouts are known by their numbers, from the first to the last.
    enum eKeyboardType : int { kFirstKeyboardType = 0, kLastKeyboardType = 4 };

    COptionsKeyboard() = default;
    /// Reads that settings section.
    explicit COptionsKeyboard(std::string_view section);

    void SetSection(std::string_view section) { sectionName_ = section; }

    /// Both turn the retired type 3 into type 1.
    bool ReadOptions();
    bool WriteOptions();

    /// False, changing nothing, for a number that is no type.
    bool SetKeyboardType(eKeyboardType type);
    bool SetKeyboardVisible(bool visible);
    bool SetImplicitLanguageSwitch(bool on);

    eKeyboardType GetKeyboardType() const { return current_.type; }
    bool GetKeyboardVisible() const { return current_.visible; }
    bool GetImplicitLanguageSwitch() const { return current_.languageSwitch; }
    eKeyboardType GetLastKeyboardType() const { return last_.type; }
    bool GetLastKeyboardVisible() const { return last_.visible; }
    bool GetLastImplicitLanguageSwitch() const { return last_.languageSwitch; }

private:
    struct State {
        eKeyboardType type = kFirstKeyboardType;
        bool visible = false;
        bool languageSwitch = true;

        static State unpack(unsigned word);
        unsigned pack() const;
        void replaceRetiredType();
    };

    State current_;
    State last_;
    std::string sectionName_;
};
