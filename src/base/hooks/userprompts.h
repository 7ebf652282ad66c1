#pragma once

#include <string>

#include "base/hooks/upcall.h"

/// The modal boxes that the lower tiers need. The user interface implements it; until then
/// nothing is shown and no question is answered with yes. Texts are Latin-1, but for those that
/// name files or folders; captions are Latin-1, as none names one.
///
/// Ordinary messages do not come here directly but through `messageFactory()`.
class UserPrompts : public Upcall<UserPrompts> {
public:
    enum class Icon { Information, Question, Warning, Error, None };
    enum class Buttons { Ok, YesNo };
    enum class Answer { NotShown, Ok, Yes, No };

    virtual Answer showMessage(const std::string& /*text*/, const std::string& /*caption*/, Icon,
                               Buttons) {
        return Answer::NotShown;
    }

    /// The same for a text in UTF-8. A message that names a file or folder comes this way, as
    /// their names need not fit Latin-1.
    virtual Answer showUtf8Message(const std::string& /*text*/, const std::string& /*caption*/,
                                   Icon, Buttons) {
        return Answer::NotShown;
    }

    /// Shows a message once the event at hand is handled, for a caller that may be reached while a
    /// window paints.
    virtual void tellLater(const std::string& /*text*/, const std::string& /*caption*/, Icon) {}

    /// The same for a text in UTF-8.
    virtual void tellUtf8Later(const std::string& /*text*/, const std::string& /*caption*/, Icon) {}

    /// Asks, with "Ja" and "Nein", about a setting that does not work, and on "Ja" runs the
    /// settings dialog on its first page.
    virtual void offerSettingsDialog(const std::string& /*question*/,
                                     const std::string& /*caption*/) {}
};
