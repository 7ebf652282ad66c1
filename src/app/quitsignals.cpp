#include "app/quitsignals.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <chrono>

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QSocketNotifier>
#include <QThread>
#include <QTimer>
#include <QWidget>

namespace {

constexpr std::array kQuitSignals{SIGTERM, SIGHUP, SIGINT};

/// How often to look again whether a loop of its own, such as a drag's, has ended.
constexpr std::chrono::milliseconds kLoopCheck{50};

/// The handler's way to the event loop. Its two ends stay open until the process ends: a handler
/// that runs late must not write into a file that has been given the same number.
struct SignalPipe {
    int read = -1;
    int write = -1;
};

std::atomic<int> pipeWriteEnd{-1};

const SignalPipe& signalPipe() {
    static const SignalPipe pipe = [] {
        int ends[2];
        if (::pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) return SignalPipe{};
        pipeWriteEnd = ends[1];
        return SignalPipe{ends[0], ends[1]};
    }();
    return pipe;
}

extern "C" void noteSignal(int) {
    const int saved = errno;
    const unsigned char byte = 1;
    // A full pipe already holds a signal that the event loop has yet to read.
    [[maybe_unused]] const ssize_t written = ::write(pipeWriteEnd.load(), &byte, 1);
    errno = saved;
}

void drain(int descriptor) {
    unsigned char bytes[64];
    while (::read(descriptor, bytes, sizeof bytes) > 0) {
    }
}

/// A menu that is open, else the dialog on top.
QWidget* openOverWindow() {
    if (QWidget* popup = QApplication::activePopupWidget()) return popup;
    return QApplication::activeModalWidget();
}

/// True once it is gone. A dialog is rejected without the question some of them ask before they
/// drop a text.
bool dismiss(QWidget& open) {
    const QPointer<QWidget> guard(&open);
    if (auto* dialog = qobject_cast<QDialog*>(&open))
        dialog->done(QDialog::Rejected);
    else
        open.close();
    return !guard || !guard->isVisible();
}

}  // namespace

QuitSignals::QuitSignals(QWidget& window) : window_(&window) {
    qApp->installEventFilter(this);
    const SignalPipe& pipe = signalPipe();
    if (pipe.read == -1) return;
    drain(pipe.read);
    notifier_ = std::make_unique<QSocketNotifier>(pipe.read, QSocketNotifier::Read);
    connect(notifier_.get(), &QSocketNotifier::activated, this, &QuitSignals::readSignals);

    for (const int number : kQuitSignals) {
        struct sigaction previous {};
        if (::sigaction(number, nullptr, &previous) != 0 || previous.sa_handler == SIG_IGN)
            continue;
        struct sigaction noting {};
        noting.sa_handler = noteSignal;
        sigemptyset(&noting.sa_mask);
        noting.sa_flags = SA_RESTART;
        if (::sigaction(number, &noting, nullptr) == 0) replaced_.emplace_back(number, previous);
    }
}

QuitSignals::~QuitSignals() {
    for (const auto& [number, previous] : replaced_)
        ::sigaction(number, &previous, nullptr);
}

bool QuitSignals::eventFilter(QObject* watched, QEvent* event) {
    // Once the window is closed, the quit that follows ends the loop.
    if (event->type() != QEvent::Quit || watched != qApp || !window_ || !window_->isVisible())
        return false;
    end();
    return true;
}

void QuitSignals::readSignals() {
    drain(signalPipe().read);
    end();
}

void QuitSignals::end() {
    if (std::exchange(ending_, true)) return;
    endStep();
}

void QuitSignals::endStep() {
    if (!window_ || !window_->isVisible()) return;
    if (QWidget* open = openOverWindow()) {
        if (!dismiss(*open)) {
            ending_ = false;  // It stays; a further signal tries again.
            return;
        }
        QTimer::singleShot(0, this, &QuitSignals::endStep);
        return;
    }
    // The loop of a dialog that was dismissed has yet to return to the code that showed it, or a
    // loop without a dialog runs, as a drag does until the button is let go.
    if (QThread::currentThread()->loopLevel() > 1) {
        QTimer::singleShot(kLoopCheck, this, &QuitSignals::endStep);
        return;
    }
    ending_ = false;
    window_->close();
}
