#pragma once

#include <signal.h>

#include <memory>
#include <utility>
#include <vector>

#include <QObject>
#include <QPointer>

class QSocketNotifier;
class QWidget;

/// Ends the program as "Beenden" does when the desktop logs out or shuts down (SIGTERM), the
/// terminal that started it is closed (SIGHUP) or Ctrl+C is pressed there (SIGINT), so that what a
/// quit keeps is kept. The handler only notes the signal. The event loop then dismisses every menu
/// and dialog over the window, as their "Abbrechen" would and without asking whether to drop
/// what was typed, and closes the window once the dialogs have returned and a drag under way has
/// ended.
///
/// The session manager's end of the session takes the same way. Qt hands it on as a quit of the
/// application, which would close the dialogs as their window's close control does: one that asks
/// before it drops a text would hold up the logout, and answered with "Nein" it would keep the
/// program running after the session has ended.
///
/// A signal that was ignored when the program started stays ignored, as under nohup. Further
/// signals while the program ends change nothing. Programs that we start get the usual handling,
/// as the signal mask is left alone.
class QuitSignals : public QObject {
public:
    explicit QuitSignals(QWidget& window);
    QuitSignals(const QuitSignals&) = delete;
    QuitSignals& operator=(const QuitSignals&) = delete;
    /// Gives the signals their former handling back.
    ~QuitSignals() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void readSignals();
    /// Begins the ending unless it has begun.
    void end();
    /// Dismisses what is on top of the window, or closes the window when nothing is.
    void endStep();

    QPointer<QWidget> window_;
    std::unique_ptr<QSocketNotifier> notifier_;
    std::vector<std::pair<int, struct sigaction>> replaced_;
    bool ending_ = false;
};
