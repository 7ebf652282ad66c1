// The least that a reader of entries costs with Qt: a main window that looks each entry up in a
// SQLite table and shows it as rich text, the first at start and then one for each line of its
// input. Its only argument is the database.

#include <sqlite3.h>

#include <iostream>
#include <memory>
#include <string>

#include <QMainWindow>
#include <QTextBlock>
#include <QTextBrowser>

#include "report.h"

namespace {

class Entries {
public:
    explicit Entries(const char* path) {
        sqlite3* database = nullptr;
        sqlite3_open_v2(path, &database, SQLITE_OPEN_READONLY, nullptr);
        database_.reset(database);
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(database,
                           "SELECT title, text FROM articles WHERE title >= ?1 "
                           "ORDER BY title LIMIT 1",
                           -1, &statement, nullptr);
        statement_.reset(statement);
    }

    /// The first entry from that title on, as a page of rich text; empty when there is none.
    QString page(const std::string& title) {
        if (!statement_) return {};
        sqlite3_reset(statement_.get());
        sqlite3_bind_text(statement_.get(), 1, title.data(), static_cast<int>(title.size()),
                          SQLITE_STATIC);
        if (sqlite3_step(statement_.get()) != SQLITE_ROW) return {};
        return "<h2>" + column(0).toHtmlEscaped() + "</h2><p>" + column(1).toHtmlEscaped() + "</p>";
    }

private:
    QString column(int index) {
        return QString::fromUtf8(
            reinterpret_cast<const char*>(sqlite3_column_text(statement_.get(), index)),
            sqlite3_column_bytes(statement_.get(), index));
    }

    std::unique_ptr<sqlite3, int (*)(sqlite3*)> database_{nullptr, sqlite3_close};
    std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> statement_{nullptr, sqlite3_finalize};
};

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    if (argc != 2) return EXIT_FAILURE;
    Entries entries(argv[1]);

    QMainWindow window;
    QTextBrowser view;
    window.setCentralWidget(&view);
    window.resize(800, 600);
    view.setHtml(entries.page(""));
    if (view.document()->isEmpty()) return EXIT_FAILURE;
    window.show();
    bench::waitUntilPainted(*view.viewport());
    bench::report();

    for (std::string word; std::getline(std::cin, word);) {
        view.setHtml(entries.page(word));
        QApplication::processEvents();
        std::cout << view.document()->firstBlock().text().toStdString() << std::endl;
    }
}
