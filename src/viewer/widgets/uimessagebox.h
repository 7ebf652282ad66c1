#pragma once

#include "base/strings/textref.h"

class QString;

/// A modal message under the program's name. Texts are plain Latin-1.
class UIMessageBox {
public:
    /// The first button is the default, and the second answers Escape. Other values are `Ok`.
    enum ButtonOptions : int { Ok, OkCancel, YesNo };

    /// Chooses the icon. Other values give none.
    enum MessageType : int { Error, Warning, Information, Success, Plain };

    enum Result {
        ResultOk,
        ResultCancel,
        ResultYes,
        ResultNo,
        ResultRetry,
        ResultAbort,
        ResultIgnore
    };

    static Result show(TextRef text, ButtonOptions buttons, MessageType type);

    /// With a text that may hold any character, such as the name of a file.
    static Result showText(const QString& text, ButtonOptions buttons, MessageType type);

    /// With one of the built-in message texts.
    static Result show(int messageId, ButtonOptions buttons, MessageType type);
};

class UIMessageBeep {
public:
    /// All kinds sound the same.
    enum BeepTypes : int { Default };

    static void beep(BeepTypes kind = Default);
};
