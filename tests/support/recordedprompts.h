#pragma once

#include <deque>
#include <string>
#include <vector>

#include "base/hooks/userprompts.h"

namespace support {

/// Stands in for the user while it lives: records every message box and answers it.
class RecordedPrompts : public UserPrompts {
public:
    struct Box {
        std::string text;
        std::string caption;
        Icon icon;
        Buttons buttons;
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

    Answer showMessage(const std::string& text, const std::string& caption, Icon icon,
                       Buttons buttons) override {
        boxes.push_back({text, caption, icon, buttons});
        if (buttons == Buttons::Ok) return Answer::Ok;
        if (answers.empty()) return Answer::No;

        const Answer answer = answers.front();
        answers.pop_front();
        return answer;
    }

    /// Recorded in UTF-8, as it came.
    Answer showUtf8Message(const std::string& text, const std::string& caption, Icon icon,
                           Buttons buttons) override {
        return showMessage(text, caption, icon, buttons);
    }

    /// Recorded as if it were shown at once.
    void tellLater(const std::string& text, const std::string& caption, Icon icon) override {
        showMessage(text, caption, icon, Buttons::Ok);
    }

    void offerSettingsDialog(const std::string& question, const std::string& caption) override {
        showMessage(question, caption, Icon::Warning, Buttons::YesNo);
    }

    std::vector<Box> boxes;

    /// For the coming yes-or-no questions, in their order. After the last, the answer is no.
    std::deque<Answer> answers;

private:
    UserPrompts* replaced_;
};

}  // namespace support
