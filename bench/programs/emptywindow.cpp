// The least that a program with a Qt main window costs. It stays until its input ends.

#include <QMainWindow>

#include "report.h"

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QMainWindow window;
    window.resize(800, 600);
    window.show();
    bench::waitUntilPainted(window);
    bench::report();
    while (std::getchar() != EOF) {
    }
}
