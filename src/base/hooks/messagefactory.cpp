/*
 * Funnels the message overloads into two virtual operations: `messageBoxImpl` for Latin-1 texts
 * and `utf8MessageBoxImpl` for UTF-8 ones. On the way an id becomes a text, a missing caption
 * becomes the edition's default one, and arguments are filled in. The default caption comes from
 * `utilsFactory()`, which is null while no factory is installed, so overloads without a caption
 * need one installed first.
 */
#include "base/hooks/messagefactory.h"

#include "base/hooks/utilsfactory.h"
#include "base/messages/appstrings.h"
#include "base/messages/pathtexts.h"
#include "base/strings/stdstringutils.h"

namespace {

const char* orEmpty(const char* text) {
    return text ? text : "";
}

std::string defaultCaption() {
    return loadString(static_cast<int>(utilsFactory()->defaultMsgCaptionId()));
}

}  // namespace

int MessageFactory::messageBox(const char* format, const char* caption, unsigned flags,
                               const char* first, const char* second, const char* third) {
    // Without arguments the text skips formatting, so a '%' in it, as in "100% done", is shown as
    // it stands. One argument is enough to format, and the null ones then count as empty: "%s-%s"
    // with only `second` = "b" gives "-b".
    std::string text = orEmpty(format);
    if (first || second || third)
        formatString(text, orEmpty(format), orEmpty(first), orEmpty(second), orEmpty(third));
    return messageBoxImpl(text.c_str(), orEmpty(caption), flags);
}

int MessageFactory::messageBox(const char* format, unsigned flags, const char* first,
                               const char* second, const char* third) {
    return messageBox(format, defaultCaption().c_str(), flags, first, second, third);
}

int MessageFactory::messageBox(unsigned id, unsigned flags, const char* first, const char* second,
                               const char* third) {
    // The loaded string is a temporary that lives until the call returns, so its pointer stays
    // valid while the box is open.
    return messageBox(loadString(static_cast<int>(id)).c_str(), flags, first, second, third);
}

int MessageFactory::messageBoxNamingFiles(const char* format, const char* caption, unsigned flags,
                                          const char* first, const char* second) {
    const std::string text = formatWithPaths(format, orEmpty(first), orEmpty(second));
    return utf8MessageBoxImpl(text.c_str(), orEmpty(caption), flags);
}

int MessageFactory::messageBoxNamingFiles(unsigned id, unsigned flags, const char* first,
                                          const char* second) {
    return messageBoxNamingFiles(loadString(static_cast<int>(id)).c_str(), defaultCaption().c_str(),
                                 flags, first, second);
}

int MessageFactory::utf8MessageBox(const std::string& text, unsigned flags) {
    return utf8MessageBoxImpl(text.c_str(), defaultCaption().c_str(), flags);
}

int MessageFactory::InfoMessage(unsigned id) {
    return messageBox(id, kMessageInformation);
}

int MessageFactory::InfoMessage(const char* text) {
    return messageBox(text, kMessageInformation);
}

int MessageFactory::ErrorMsg(int id) {
    return messageBox(static_cast<unsigned>(id), kMessageError);
}

int MessageFactory::ErrorMsg(const char* text) {
    return messageBox(text, kMessageError);
}

int MessageFactory::ErrorMsg(const std::string& text) {
    return ErrorMsg(text.c_str());
}

int MessageFactory::ErrorMsg(const char* text, const char* detail) {
    // The joined text goes on without arguments, so a "%s" inside `detail` is not taken for a
    // placeholder.
    return ErrorMsg(std::string(orEmpty(text)) + orEmpty(detail));
}

int MessageFactory::ErrorMsg(const char* text, int number) {
    return ErrorMsg(orEmpty(text) + std::to_string(number));
}

int MessageFactory::FatalMessage(unsigned id) {
    return messageBox(id, kMessageError);
}

int MessageFactory::FatalMessage(const char* text) {
    return messageBox(text, kMessageError);
}
