#pragma once

#include <string>

#include "base/strings/textref.h"

/// The encoding of a preview.
enum E_ZMDDataTypes {
    kDataLatin1 = 0,
    kDataUcs2 = 2,  ///< Low byte first. The result ends at its first zero byte.
    kDataBook = 3,
};

/// The defaults are those of the previews in lists.
struct PreviewOptions {
    /// Copy '@' codes. Otherwise only escaped markup characters are copied.
    bool keepCodes = true;
    /// Remove tables, hidden parts and comments by their syntax.
    bool interpretCommands = true;
    /// Keep pronunciations in square brackets.
    bool keepBrackets = false;
    E_ZMDDataTypes type = kDataBook;
    /// End at "@0", "@2", "@3", "@4" or "@7".
    bool stopAtCodes = false;
    /// With `keepCodes`, a forced line break stays; otherwise it becomes a blank.
    bool keepDoubleBackslash = false;
};

/// The beginning of an entry, without the markup that makes no sense in one short line. Once it
/// reaches `maxLength` bytes it is cut back to its last blank.
std::string previewText(TextRef entry, int maxLength, const PreviewOptions& options = {});

/// `previewText` with its options spelled out. Returns the length of the result.
int cleanUTFData(TextRef entry, int maxLength, std::string& result, bool keepCodes,
                 bool interpretCommands, bool keepBrackets, E_ZMDDataTypes type, bool stopAtCodes,
                 bool keepDoubleBackslash);
