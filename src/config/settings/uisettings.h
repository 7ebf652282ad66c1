#pragma once

enum class UILanguage { German = 0, English = 1 };

/// The language for code that chooses between variants of its own texts. The translators do not
/// follow it but the setting "uilang".
class UISettings {
public:
    void setUILanguage(UILanguage language) { language_ = language; }
    UILanguage getUILanguage() const { return language_; }

    /// The language lasts for one run, so there is nothing to load or to save.
    void load() {}
    void save() const {}

private:
    UILanguage language_ = UILanguage::German;
};

inline UISettings* uiSettings() {
    static UISettings instance;
    return &instance;
}
