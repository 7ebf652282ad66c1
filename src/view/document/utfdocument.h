#pragma once

#include "view/document/selectdocument.h"

struct EntryHeader;

/// The document of an entry in the books' markup. All of them share the built-in style sheet.
class UTFDocument final : public SelectDocument {
public:
    /// The servers and the callbacks, which may be null, must outlive the document. A quiz hides
    /// the words that would give the headword away.
    UTFDocument(const Object& record, const ObjectDocumentInfo& info, ImageServer& images,
                DingbatServer& dingbats, FormCallbacks* formCallbacks = nullptr,
                bool defaultColorsOnReset = true, bool quiz = false);

    // The entry's header lines (see `EntryHeader`); empty before the first parse.
    RString getTypeInfo() const;
    RString getSGMLId() const;
    RString getSizeInfo() const;
    RString getCopyrightInfo() const;
    RString getColorInfo() const;
    RString getWaveInfo() const;
    RString getCommentaryInfo() const;
    RString getFileNameInfo() const;

    // Changes of the shared style sheet, for the parses to come. A tree that exists follows them
    // after `recombineAllStyles`. The name of a style that does not exist changes nothing.

    /// False when the style had this scale already, or does not exist.
    static bool setStyleScale(std::string_view styleName, int percent);

    /// Makes the style "Important" look like the named one.
    static void setImportantStyleAttributes(std::string_view styleName);

    /// Sets how important passages stand out: in red, underlined, or both.
    static void setImportantStyle(bool colored, bool underlined);

private:
    const EntryHeader& header() const;
};
