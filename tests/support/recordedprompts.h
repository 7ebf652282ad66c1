#pragma once

#include <deque>
#include <string>
#include <vector>

#include "base/hooks/userprompts.h"
#include "base/messages/pathtexts.h"

namespace support {

/// Stands in for the user while it lives: records every message box and answers it.
class RecordedPrompts : public UserPrompts {
public:
    struct Box {
        std::string text;
        std::string caption;
        Icon icon;
        Buttons buttons;
        /// Whether the text came in UTF-8 rather than Latin-1.
        bool inUtf8 = false;

        /// The text as the user reads it, in UTF-8.
        std::string shown() const { return inUtf8 ? text : utf8FromLatin1(text); }
    };

    RecordedPrompts() : replaced_(install(this)) {}
    ~RecordedPrompts() override { install(replaced_); }

    /// The texts of `boxes`.
    std::vector<std::string> texts() const {
        std::vector<std::string> result;
        for (const Box& box : boxes)
            result.push_back(box.text);
        return result;
    }

    /// The texts of `boxes` as the user reads them.
    std::vector<std::string> shownTexts() const {
        std::vector<std::string> result;
        for (const Box& box : boxes)
            result.push_back(box.shown());
        return result;
    }

    /// Recorded in UTF-8, as it came.
    Answer showUtf8Message(const std::string& text, const std::string& caption, Icon icon,
                           Buttons buttons) override {
        boxes.push_back({text, caption, icon, buttons, true});
        return answerFor(buttons);
    }

    Answer showMessage(const std::string& text, const std::string& caption, Icon icon,
                       Buttons buttons) override {
        boxes.push_back({text, caption, icon, buttons});
        return answerFor(buttons);
    }

    /// Recorded as if it were shown at once.
    void tellLater(const std::string& text, const std::string& caption, Icon icon) override {
        showMessage(text, caption, icon, Buttons::Ok);
    }

    void tellUtf8Later(const std::string& text, const std::string& caption, Icon icon) override {
        showUtf8Message(text, caption, icon, Buttons::Ok);
    }

    void offerSettingsDialog(const std::string& question, const std::string& caption) override {
        showMessage(question, caption, Icon::Warning, Buttons::YesNo);
    }

    std::vector<Box> boxes;

    /// For the coming yes-or-no questions, in their order. After the last, the answer is no.
    std::deque<Answer> answers;

private:
    /// The answer to the next box.
    Answer answerFor(Buttons buttons) {
        if (buttons == Buttons::Ok) return Answer::Ok;
        if (answers.empty()) return Answer::No;

        const Answer answer = answers.front();
        answers.pop_front();
        return answer;
    }

    UserPrompts* replaced_;
};

}  // namespace support
