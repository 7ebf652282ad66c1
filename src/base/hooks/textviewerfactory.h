#pragma once

#include <string>

#include "base/hooks/factoryincluder.h"

/// What an edition may change about displayed and exported text.
class TextviewerFactory {
public:
    virtual bool tableUsesLightLineShading() const { return true; }
    virtual int tableCellPadding() const { return 3; }

    /// An arrow is put before every link.
    virtual bool upArrowBeforeAnchor() const { return true; }

    /// Font 0 of the RTF export.
    virtual const char* defaultFontName() const { return "Bitstream Vera Sans"; }

    /// For draw styles without a size; 0 leaves it to the style table.
    virtual int defaultFontSize() const { return 0; }

    virtual bool supportZMD() const { return false; }

    /// When true, an entry keeps a media reference only if the switches below allow it.
    virtual bool supportLimitedMedia() const { return false; }
    virtual bool supportPictures() const { return true; }
    virtual bool supportOtherMediaThanPicturesOrText() const { return true; }
    virtual bool isEnabledMedia(const char* /*name*/) const { return true; }

    /// Which table of symbol fonts the RTF export writes: 0, 1 or 2.
    virtual int ucsFonts() const { return 0; }

    virtual bool useDrawTextWorkaround() const { return true; }

    /// Appends the named picture as an RTF group; nothing when it cannot be loaded.
    virtual void convertImageToRTF(std::string& /*out*/, const char* /*fileName*/) {}

    /// Saves the named picture in `directory` and appends an element that shows it by its
    /// "file://" address, the full path percent-encoded; nothing when it cannot be loaded or saved.
    virtual void convertImageToHTML(std::string& /*out*/, const char* /*directory*/,
                                    const char* /*fileName*/) {}

protected:
    ~TextviewerFactory() = default;
};

/// Null while no factory is installed.
TextviewerFactory* textviewerFactory();
