#pragma once

/// Where the progress of loading and storing a document is reported.
class GUIControl;

/// This edition reports no progress and cancels no transfer.
inline GUIControl* guiControls() {
    return nullptr;
}

// Nor does it have the extended message boxes: they show nothing and answer 0.
inline int AdvMessageBox(unsigned /*id*/, unsigned /*flags*/, GUIControl*) {
    return 0;
}
inline int AdvMessageBoxWithTimer(unsigned /*id*/, int /*timeout*/, unsigned /*flags*/,
                                  GUIControl*) {
    return 0;
}
inline int AdvMessageBox2(const char* /*text*/, unsigned /*flags*/, GUIControl*) {
    return 0;
}
