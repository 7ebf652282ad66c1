#pragma once

#include <string>

#include "base/hooks/factoryincluder.h"

// The flag word of a message: buttons, an icon, or both joined with '|'.
constexpr unsigned kMessageOk = 1;
constexpr unsigned kMessageYesNo = 4;
constexpr unsigned kMessageError = 16;
constexpr unsigned kMessageQuestion = 32;
constexpr unsigned kMessageWarning = 48;
constexpr unsigned kMessageInformation = 64;
constexpr unsigned kMessageSystemModal = 4096;  ///< Has no effect.

// The button that closed a message box.
constexpr int kAnswerNone = 0;  ///< No box could be shown.
constexpr int kAnswerOk = 1;
constexpr int kAnswerYes = 3;
constexpr int kAnswerNo = 4;

/// How the engine speaks to the user. Texts are Latin-1, but for those that name files or folders;
/// ids name built-in message texts. Every operation that shows a box waits for it and answers the
/// button that closed it.
class MessageFactory {
public:
    /// Diagnostics that the user is not shown, such as faults in an entry's markup.
    virtual void logError(const std::string& /*text*/) {}
    virtual void logError(const char* /*format*/, ...) {}

    virtual int messageBoxImpl(const char* text, const char* caption, unsigned flags) = 0;

    /// The same for a text in UTF-8. The caption is Latin-1.
    virtual int utf8MessageBoxImpl(const char* text, const char* caption, unsigned flags) = 0;

    /// The arguments fill the "%s" of `format`. Without any, the text is shown as it stands.
    int messageBox(const char* format, const char* caption, unsigned flags,
                   const char* first = nullptr, const char* second = nullptr,
                   const char* third = nullptr);

    /// The same under the default caption.
    int messageBox(const char* format, unsigned flags, const char* first = nullptr,
                   const char* second = nullptr, const char* third = nullptr);
    int messageBox(unsigned id, unsigned flags, const char* first = nullptr,
                   const char* second = nullptr, const char* third = nullptr);

    /// For arguments that are names of files or folders: they fill the "%s" of the Latin-1 text
    /// with all their letters.
    int messageBoxNamingFiles(const char* format, const char* caption, unsigned flags,
                              const char* first, const char* second = nullptr);
    int messageBoxNamingFiles(unsigned id, unsigned flags, const char* first,
                              const char* second = nullptr);

    /// A text in UTF-8 under the default caption.
    int utf8MessageBox(const std::string& text, unsigned flags);

    int InfoMessage(unsigned id);
    int InfoMessage(const char* text);

    int ErrorMsg(int id);
    int ErrorMsg(const char* text);
    int ErrorMsg(const std::string& text);

    /// Shows the two parts joined.
    int ErrorMsg(const char* text, const char* detail);
    int ErrorMsg(const char* text, int number);

    /// An error box like any other: ending the program is up to the caller.
    int FatalMessage(unsigned id);
    int FatalMessage(const char* text);

protected:
    ~MessageFactory() = default;
};

/// Null while no factory is installed.
MessageFactory* messageFactory();
