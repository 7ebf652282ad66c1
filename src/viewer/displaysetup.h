#pragma once

#include "view/drawing/guiimage.h"
#include "view/services/applicationglobals.h"
#include "viewer/drawing/kvbstyle.h"

/// All that entries, labels and tooltips need in order to be shown: the style table, Qt's kind of
/// image and the global servers. Make one after the application object and the settings, and let it
/// outlive every window.
class DisplaySetup {
public:
    DisplaySetup();
    DisplaySetup(const DisplaySetup&) = delete;
    DisplaySetup& operator=(const DisplaySetup&) = delete;
    ~DisplaySetup();

    /// Reads fonts and marker options anew, once they have been written to the settings. Each text
    /// view follows with its `reformat`.
    static void reloadStyles();

    ApplicationGlobals& globals() { return globals_; }

private:
    GUIImage::Factory previousImageFactory_;
    KVBStyleTable styleTable_;
    ApplicationGlobals globals_;
};
