#pragma once

/// A step of scrolling or of the caret. In horizontal scrolling, up is left and down is right. The
/// window system may use further values, which move nothing.
enum class GUIDirection {
    DirHome,
    DirPageUp,
    DirLineUp,
    DirLineDown,
    DirPageDown,
    DirRight,
    DirLeft,
    DirEnd,
    DirPosition,  ///< To a value of the scroll bar.
};
