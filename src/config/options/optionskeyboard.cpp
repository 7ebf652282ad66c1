#include "config/options/optionskeyboard.h"

#include "config/settings/profile.h"

namespace {

constexpr const char* kStateKey = "OptionsKeyboard";

// The stored number holds the current state in these bits, and the last state one byte higher.
constexpr unsigned kTypeBits = 0xFF;
constexpr unsigned kVisibleBit = 1u << 16;
constexpr unsigned kNoLanguageSwitchBit = 1u << 17;
constexpr int kLastStateShift = 8;

constexpr COptionsKeyboard::eKeyboardType kRetiredType{3};
constexpr COptionsKeyboard::eKeyboardType kSuccessorType{1};

}  // namespace

COptionsKeyboard::State COptionsKeyboard::State::unpack(unsigned word) {
    State state{static_cast<eKeyboardType>(word & kTypeBits), (word & kVisibleBit) != 0,
                (word & kNoLanguageSwitchBit) == 0};
    state.replaceRetiredType();
    return state;
}

unsigned COptionsKeyboard::State::pack() const {
    return (type & kTypeBits) | (visible ? kVisibleBit : 0) |
           (languageSwitch ? 0 : kNoLanguageSwitchBit);
}

void COptionsKeyboard::State::replaceRetiredType() {
    if (type == kRetiredType) type = kSuccessorType;
}

COptionsKeyboard::COptionsKeyboard(std::string_view section) : sectionName_(section) {
    ReadOptions();
}

bool COptionsKeyboard::ReadOptions() {
    const auto word = static_cast<unsigned>(getProfileInt(sectionName_, kStateKey, 0));
    current_ = State::unpack(word);
    last_ = State::unpack(word >> kLastStateShift);
    return true;
}

bool COptionsKeyboard::WriteOptions() {
    current_.replaceRetiredType();
    last_.replaceRetiredType();
    writeProfileInt(sectionName_, kStateKey,
                    static_cast<int>(current_.pack() | last_.pack() << kLastStateShift));
    return true;
}

bool COptionsKeyboard::SetKeyboardType(eKeyboardType type) {
    if (type < kFirstKeyboardType || type > kLastKeyboardType) return false;
    if (type != current_.type) last_ = current_;
    current_.type = type;
    return true;
}

bool COptionsKeyboard::SetKeyboardVisible(bool visible) {
    current_.visible = visible;
    return true;
}

bool COptionsKeyboard::SetImplicitLanguageSwitch(bool on) {
    current_.languageSwitch = on;
    return true;
}
