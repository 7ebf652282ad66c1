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
        /// The picture of its menu line, read when the menu first opens.
        const char* icon;
    };

    void add(const QString& text, const QKeySequence& shortcut, Needs needs, const char* icon,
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
    bool hasIcons_ = false;
};
