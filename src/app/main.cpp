#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include <QApplication>

#include "app/program.h"
#include "base/files/creationmask.h"
#include "base/files/openfilelimit.h"
#include "viewer/prompts/qtuserprompts.h"

namespace {

void printOnlyFatal(QtMsgType type, const QMessageLogContext&, const QString& text) {
    if (type == QtFatalMsg) std::fprintf(stderr, "tolvane: %s\n", qPrintable(text));
}

}  // namespace

#ifdef __SANITIZE_ADDRESS__
// Qt asks D-Bus about the desktop, and that library keeps a buffer to the end.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so";
}

extern "C" const char* __lsan_default_options() {
    return "print_suppressions=0";
}
#endif

int main(int argc, char** argv) {
    keepOthersFromWriting();
    if (setgid(getgid()) != 0 || setuid(getuid()) != 0) {
        std::perror("tolvane");
        return EXIT_FAILURE;
    }

    // A large library holds more files open than the usual soft limit of a desktop session.
    raiseOpenFileLimit();

    QApplication application(argc, argv);
    QApplication::setDesktopFileName("tolvane");
    // Only now, so that Qt could still say why it finds no display.
    qInstallMessageHandler(printOnlyFatal);

    QtUserPrompts prompts;
    UserPrompts::install(&prompts);

    const auto program = Program::start(prompts);
    return program ? QApplication::exec() : EXIT_FAILURE;
}
