#pragma once

#include <functional>
#include <vector>

#include <QKeySequence>
#include <QObject>

class ArticleTabs;
class KelvoWidget;
class ObjectPtr;
class QAction;

/// The commands that put bookmarks, markers and remarks on the current entry.
class AnnotationCommands : public QObject {
    Q_OBJECT

public:
    explicit AnnotationCommands(KelvoWidget& window);

private:
    enum class Needs { Entry, Selection };

    struct Command {
        QAction* action;
        Needs needs;
    };

    QAction* add(const QString& text, const QKeySequence& shortcut, Needs needs,
                 std::function<void()> run);
    void addColorCommands();
    bool isPossible(Needs needs) const;

    template <class Dialog>
    void runDialog();
    void markSelection(int color);
    /// Takes a user's entry that is no more out of the tabs and their histories.
    void dropIfDeleted(const ObjectPtr& entry);

    KelvoWidget& window_;
    ArticleTabs& tabs_;
    std::vector<Command> commands_;
};
