// Tolvane itself. It reports its first entry, and then looks up and shows each line of its input.

#include <iostream>

#include <QKeyEvent>

#include "app/articles/articletabs.h"
#include "app/program.h"
#include "app/search/searchcontroller.h"
#include "app/window/kelvowidget.h"
#include "report.h"
#include "viewer/article/tolvaneviewercontainer.h"
#include "viewer/prompts/qtuserprompts.h"
#include "viewer/textview/kvbwidget.h"

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QtUserPrompts prompts;
    // Without a program or an entry in the current tab nothing could be painted, so the process
    // fails before it reports.
    const auto program = Program::start(prompts);
    if (!program || !program->window().tabs().current()) return EXIT_FAILURE;

    KelvoWidget& window = program->window();
    bench::waitUntilPainted(window.tabs().current()->canvas());
    bench::report();

    for (std::string word; std::getline(std::cin, word);) {
        window.search().searchFor(QString::fromStdString(word));
        // The key goes to whichever widget has the focus once searchFor() has run. sendEvent()
        // returns after the event is handled; processEvents() then works off what was queued,
        // before the title is read.
        QKeyEvent open(QEvent::KeyPress, Qt::Key_Return, {});
        QApplication::sendEvent(window.focusWidget(), &open);
        QApplication::processEvents();
        // std::endl flushes, so a reader at the other end of a pipe gets each title at once.
        std::cout << window.tabs().currentTitle().toStdString() << std::endl;
    }
}
