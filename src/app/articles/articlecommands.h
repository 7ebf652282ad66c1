#pragma once

#include <functional>
#include <string>

#include <QKeySequence>
#include <QObject>

#include "app/window/mainmenus.h"

class ArticleTabs;
class FindBar;
class KelvoWidget;
class ObjectPtr;
class TolvaneViewerContainer;

/// The commands that work on the current article or on the tabs. They are off while no tab is open.
class ArticleCommands : public QObject {
    Q_OBJECT

public:
    ArticleCommands(KelvoWidget& window, FindBar& findBar);

private:
    using Article = TolvaneViewerContainer;

    template <class Keys = QKeySequence>
    QAction* add(MainMenus::Menu menu, const QString& text, std::function<void(Article&)> run,
                 Keys keys = {});
    /// The command stays off unless this holds as well.
    void require(QAction* command, std::function<bool(Article&)> condition);

    void addFileCommands();
    void addEditCommands(FindBar& findBar);
    void addViewCommands();
    void addBookCommands();

    void searchForSelection(Article& article);
    void showNeighbourTab(int step);

    KelvoWidget& window_;
    ArticleTabs& tabs_;
};

/// The web address of the publisher of the entry's book; empty when there is none.
std::string publisherAddressOf(const ObjectPtr& entry);
