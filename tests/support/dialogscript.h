#pragma once

#include <deque>

#include <QElapsedTimer>
#include <QMessageBox>

#include "support/guitest.h"

namespace support {

/// Plays the user through a sequence of modal dialogs. Write the steps, then run what opens them.
/// The test fails on a dialog that the script has no answer to, and on steps that are left over.
class DialogScript {
public:
    using Action = std::function<void(QDialog&)>;

    DialogScript() {
        timer_.callOnTimeout([this] { poll(); });
        timer_.start(1);
    }
    ~DialogScript() {
        if (!steps_.empty()) ADD_FAILURE() << "never shown: " << steps_[0].sign.toStdString();
    }

    /// `sign` is part of a message's text, or of another dialog's title.
    DialogScript& on(const QString& sign, Action action) {
        steps_.push_back({sign, std::move(action)});
        return *this;
    }
    DialogScript& on(const QString& sign, const char* button) {
        return on(sign, [button](QDialog& dialog) { press(dialog, button); });
    }

private:
    struct Step {
        QString sign;
        Action action;
    };

    static QString signOf(QDialog& dialog) {
        const auto* box = qobject_cast<QMessageBox*>(&dialog);
        return box ? box->text() : dialog.windowTitle();
    }

    void poll() {
        constexpr int kPatienceMilliseconds = 30'000;
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog || isActionDue_) return;
        if (!waiting_.isValid()) waiting_.start();

        if (!steps_.empty() && signOf(*dialog).contains(steps_.front().sign)) {
            // Not from this timer, which must go on while the action waits in a further dialog.
            isActionDue_ = true;
            answered_ = dialog;
            QTimer::singleShot(0, &timer_,
                               [this, dialog = QPointer(dialog), act = steps_.front().action] {
                                   isActionDue_ = false;
                                   if (dialog) act(*dialog);
                               });
            steps_.pop_front();
        } else if ((dialog == answered_ || !qobject_cast<QMessageBox*>(dialog)) &&
                   !waiting_.hasExpired(kPatienceMilliseconds)) {
            return;
        } else {
            ADD_FAILURE() << "not expected: " << signOf(*dialog).toStdString();
            dialog->reject();
        }
        waiting_.invalidate();
    }

    std::deque<Step> steps_;
    QTimer timer_;
    QElapsedTimer waiting_;
    QPointer<QDialog> answered_;
    bool isActionDue_ = false;
};

}  // namespace support
