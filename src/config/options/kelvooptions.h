#pragma once

#include <string>
#include <string_view>

#include "config/options/optionsclipboard.h"
#include "config/options/optionskeyboard.h"
#include "config/options/optionsmarker.h"
#include "config/options/optionspictures.h"
#include "config/options/optionssearch.h"
#include "config/options/optionswindows.h"

/// All of the user's options, kept in one settings section. Making one reads nothing.
class CKelvoOptions {
public:
    static constexpr std::string_view kDefaultSection = "DefaultOptions";

    /// Uses the default section and makes its search options the global ones.
    CKelvoOptions();
    explicit CKelvoOptions(std::string_view section);
    CKelvoOptions(const CKelvoOptions&) = default;
    CKelvoOptions& operator=(const CKelvoOptions&) = default;
    ~CKelvoOptions();

    /// All members but the keyboard options, which are never stored.
    bool ReadOptions();
    bool WriteOptions() const;

    COptionsClipboard clipboardOptions;
    COptionsKeyboard keyboardOptions;
    COptionsMarker markerOptions;
    COptionsPictures picturesOptions;
    COptionsWindows windowsOptions;
    COptionsSearch searchOptions;
    std::string sectionName;
};

/// The program's options: made on the first call and never destroyed.
CKelvoOptions* globalKelvoOptions();
