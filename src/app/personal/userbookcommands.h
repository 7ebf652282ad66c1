#pragma once

#include <QObject>

class KelvoWidget;
class ObjectPtr;
class QAction;

/// The commands that create, import and export user dictionaries, and write their entries.
class UserBookCommands : public QObject {
    Q_OBJECT

public:
    explicit UserBookCommands(KelvoWidget& window);

private:
    void enableCommands();
    void editEntry(const ObjectPtr& object);
    void createBook();
    void importBook();
    void chooseBookToExport();
    void exportBook(const ObjectPtr& book);
    void booksChanged();

    KelvoWidget& window_;
    QAction* newEntry_ = nullptr;
    QAction* changeEntry_ = nullptr;
    QAction* newBook_ = nullptr;
    QAction* import_ = nullptr;
    QAction* export_ = nullptr;
};
