#pragma once

#include <string>

#include <QObject>
#include <QTimer>

#include "objects/core/objectptr.h"

class ArticleTabs;
class BookBar;
class COptionsSearch;
class FieldForm;
class HitList;
class MainMenus;
class SearchBar;

/// Turns what the user sets in the search widgets into a query, lists its hits, and opens them.
class SearchController : public QObject {
    Q_OBJECT

public:
    SearchController(SearchBar& bar, FieldForm& fields, BookBar& books, HitList& hits,
                     ArticleTabs& tabs);

    void addCommands(const MainMenus& menus);

    /// Searches as the widgets stand.
    void run();
    /// As if the user had typed the text.
    void searchFor(const QString& text);
    /// Gives the search line the focus, with its text selected.
    void beginTyping();
    /// Lists a query that was made elsewhere; the empty handle empties the list. False for any
    /// other object.
    bool showResults(const ObjectPtr& results);
    void booksChanged();

    /// The text of the search line as a query, in Latin-1.
    std::string typedQuery() const;
    /// The same in the books' encoding, which can hold more of what has been typed.
    std::string encodedQuery() const;
    /// The first entry from "a" on in the books that are searched, or the empty handle.
    ObjectPtr firstHeadword() const;

private:
    COptionsSearch effectiveOptions() const;
    QString reasonForNoHits() const;
    void list(const ObjectPtr& query);
    /// Puts the listed query among the saved searches, unless the user has moved on from it.
    void keepListed();
    void open(const ObjectPtr& hit, bool inNewTab);
    void showFieldForm(bool shown);
    void rangeChanged();

    SearchBar& bar_;
    FieldForm& fields_;
    BookBar& books_;
    HitList& hits_;
    ArticleTabs& tabs_;
    /// A query is saved once the user has let it stand, not at every keystroke that makes one.
    QTimer pause_;
    ObjectPtr unsaved_;
};
