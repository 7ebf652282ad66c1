/*
 * Operates the catalogue tree, the catalogue chooser and the list of anchors as a user would, by
 * mouse, key, menu and drop events, and checks both the rows shown and the catalogues stored. The
 * fixture's helpers build on one step, which selects the row of an object and gives its place.
 * Menus and dialogs block until they are closed, so the reaction to them has to be set up before
 * the event that opens them. Tests that restart the program release the tree first.
 */
#include <QDropEvent>
#include <QMenu>
#include <QMimeData>
#include <QScrollBar>
#include <QSignalSpy>

#include "config/options/kelvooptions.h"
#include "facade/objects/entrytext.h"
#include "personal/dialogs/choosecatalog.h"
#include "personal/editor/storabletext.h"
#include "personal/tree/qtanchorlistview.h"
#include "personal/tree/qtcollectiontree.h"
#include "support/filesizelimit.h"
#include "userbooktest.h"

namespace {

using support::onNextDialog;
using support::press;
using testing::ElementsAre;

class CatalogTree : public UserBookTest {
protected:
    // The tree shows objects of the running program, so it has to go before the base class takes
    // that down.
    void TearDown() override {
        tree.reset();
        UserBookTest::TearDown();
    }

    // A null object as root gives the tree of the whole archive. Size and visibility matter,
    // because the events are aimed at the places of rows.
    void openTree() {
        tree = std::make_unique<QtCollectionTree>(ObjectPtr());
        tree->enableDragDrop();
        tree->enableBrowse();
        tree->resize(300, 500);
        tree->show();
    }

    /// Selects the object's row.
    QPoint placeOf(const ObjectPtr& object) {
        tree->selectObject(object);
        EXPECT_TRUE(isSameObject(tree->getCurrentTreeObject(), object));
        // In coordinates of the viewport, which is also where the events are sent.
        return tree->visualItemRect(tree->currentItem()).center();
    }

    // Leaves the row selected and open, and some callers use it for that alone.
    QStringList rowsBelow(const ObjectPtr& object) {
        placeOf(object);
        QTreeWidgetItem& row = *tree->currentItem();
        row.setExpanded(true);
        QStringList titles;
        for (int index = 0; index < row.childCount(); ++index)
            titles << row.child(index)->text(0);
        return titles;
    }

    /// Opens the row's menu and picks the command, if one is given. Answers the enabled ones.
    QStringList useMenu(const ObjectPtr& object, const QString& command = {}) {
        QStringList enabled;
        // The timer fires once the menu runs its own event loop, because sending the event below
        // does not return before the menu is closed. For that reason the lambda may refer to local
        // variables.
        QTimer::singleShot(0, [&] {
            auto& menu = dynamic_cast<QMenu&>(*QApplication::activePopupWidget());
            for (QAction* action : menu.actions()) {
                if (action->isEnabled()) enabled << action->text();
                if (action->text() == command) menu.setActiveAction(action);
            }
            // Return triggers the active command. Without a command, Escape closes the menu and
            // nothing is changed.
            QTest::keyClick(&menu, command.isEmpty() ? Qt::Key_Escape : Qt::Key_Return);
        });
        const QPoint place = placeOf(object);
        QContextMenuEvent event(QContextMenuEvent::Mouse, place, tree->mapToGlobal(place));
        QApplication::sendEvent(tree->viewport(), &event);
        return enabled;
    }

    /// Whether the drop was taken.
    bool drop(const QMimeData& data, const ObjectPtr& target) {
        const QPoint place = placeOf(target);
        QDragEnterEvent enter(place, Qt::MoveAction, &data, Qt::LeftButton, {});
        QDragMoveEvent move(place, Qt::MoveAction, &data, Qt::LeftButton, {});
        QDropEvent dropped(place, Qt::MoveAction, &data, Qt::LeftButton, {});
        // A real drag arrives in this order, and the tree may prepare in one step what it decides
        // in the next.
        for (QEvent* event : std::initializer_list<QEvent*>{&enter, &move, &dropped})
            QApplication::sendEvent(tree->viewport(), event);
        // The pointer must not promise a drop that is then refused, nor the other way round.
        EXPECT_EQ(move.isAccepted(), dropped.isAccepted());
        // Lets work that was put off until after the drop run before the caller looks at the
        // result.
        QApplication::processEvents();
        return dropped.isAccepted();
    }

    // The data is taken from the selected row, so the source is selected first. Only after that
    // does drop select the target.
    bool drag(const ObjectPtr& source, const ObjectPtr& target) {
        placeOf(source);
        return drop(*tree->dragObject(), target);
    }

    static void enterTitleNext(const QString& title, const QString& button) {
        // Captures by value, since the function has long returned when the dialog opens.
        onNextDialog([=](QDialog& dialog) {
            dialog.findChild<QLineEdit*>()->setText(title);
            support::screenshot(dialog, dialog.windowTitle());
            press(dialog, button);
        });
    }

    std::unique_ptr<QtCollectionTree> tree;
};

TEST_F(CatalogTree, ShowsTheKindsOfThisEditionAndMembersInReverse) {
    for (const char* title : {"A", "B", "C"})
        addBookmark(title);
    openTree();
    EXPECT_EQ(rowsBelow(catalogArchive()).join(','),
              "Papierkorb,Bisher,Suchergebnisse,Leuchtstifte,Anmerkungen,Lesezeichen,"
              "Benutzerwörterbücher,Bücher");
    EXPECT_THAT(rowsBelow(catalogAllBookmarks()), ElementsAre("C", "B", "A"));

    // Longer than the tree is wide, to show in the picture how such a row looks.
    addBookmark("D mit einem Titel, der viel zu lang ist, als dass er in die Zeile passen wird");
    QtCollectionTree branch(catalogAllBookmarks());
    // Added after the branch was built. The update brings the fifth bookmark into the full tree,
    // while the branch stays at four.
    addBookmark("E");
    QtCollectionTree::updateAllTrees(CatalogKind::kBookmark);
    EXPECT_EQ(rowsBelow(catalogAllBookmarks()).size(), 5);
    EXPECT_EQ(branch.topLevelItem(0)->childCount(), 4);

    EXPECT_THAT(rowsBelow(specialCatalog(CollectionType::BOOK)), testing::SizeIs(3));
    support::screenshot(*tree, "catalog-tree");
}

TEST_F(CatalogTree, ABookKeepsTheOrderOfItsContents) {
    openTree();
    // Called for its effect: the row of the books becomes the current one and is open.
    rowsBelow(specialCatalog(CollectionType::BOOK));
    // Gives the first child whose title begins with the text, or null, along with all titles in
    // order. An empty text matches the first child.
    const auto childTitled = [](QTreeWidgetItem& row, const QString& start) {
        row.setExpanded(true);
        QStringList titles;
        QTreeWidgetItem* found = nullptr;
        for (int index = 0; index < row.childCount(); ++index) {
            titles << row.child(index)->text(0);
            if (!found && titles.back().startsWith(start)) found = row.child(index);
        }
        return std::pair(found, titles);
    };
    QTreeWidgetItem* book = childTitled(*tree->currentItem(), "Kleines deutsches").first;
    ASSERT_NE(book, nullptr);
    const auto [alphabet, sections] = childTitled(*book, "A bis Z");
    // The parts of a book appear in their own order, unlike the user's bookmarks, of which the
    // newest comes first.
    EXPECT_THAT(sections, ElementsAre("Zusätze", "A bis Z"));
    ASSERT_NE(alphabet, nullptr);
    const QStringList groups = childTitled(*alphabet, "").second;
    ASSERT_GT(groups.size(), 1);
    EXPECT_TRUE(groups.front().startsWith("Aal")) << groups.join(',').toStdString();
    EXPECT_TRUE(groups.back().startsWith("Ufer")) << groups.join(',').toStdString();
}

TEST_F(CatalogTree, TypedTitlesAreShownAsTyped) {
    // Characters beyond Latin-1, such as ř, ʃ and Greek letters, must survive the conversion to
    // the stored form and back, in the tree as well as in the list.
    const QString titles[] = {"Dvořák", "Laut ʃ €", "– „x“", "αβγ Ωά", "[ˈhaʊs]"};
    QtAnchorListView list;
    QStringList newestFirst;
    for (const QString& title : titles) {
        list.add(AnchorUtils::createBookmark(storableMarkup(title), catalogAllBookmarks(),
                                             article(), ""));
        // Both views put the newest on top, so the expected order is built by prepending.
        newestFirst.prepend(title);
    }
    openTree();
    EXPECT_EQ(rowsBelow(catalogAllBookmarks()), newestFirst);
    QStringList listed;
    for (int row = 0; row < list.count(); ++row)
        listed << list.item(row)->text();
    EXPECT_EQ(listed, newestFirst);
}

TEST_F(CatalogTree, OpensAnAnnotationByTheClickThatTheOptionsAskFor) {
    const ObjectPtr bookmark = addBookmark("Zeichen");
    openTree();
    QSignalSpy requests(tree.get(), &QtCollectionTree::browseObject);
    for (const bool singleClick : {true, false}) {
        globalKelvoOptions()->windowsOptions.setSingleClickInterface(singleClick);
        requests.clear();
        // Neither a right click nor a click or Return on a catalogue opens anything. The fourth
        // event, a left click on the bookmark, does so only with the single-click option.
        QTest::mouseClick(tree->viewport(), Qt::RightButton, {}, placeOf(bookmark));
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, placeOf(catalogAllBookmarks()));
        QTest::keyClick(tree.get(), Qt::Key_Return);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, placeOf(bookmark));
        EXPECT_EQ(requests.count(), singleClick ? 1 : 0);
        QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, placeOf(bookmark));
        QTest::keyClick(tree.get(), Qt::Key_Return);
        // With single click, one request was already counted, so double click and Return together
        // add one. Without it they add two.
        EXPECT_EQ(requests.count(), 2);
    }
    // The entry is shown some time after the request, so the test waits for it. The bookmark leads
    // to the article it was set on.
    ASSERT_TRUE(QTest::qWaitFor([this] { return !callback.shownEntries.empty(); }));
    EXPECT_EQ(callback.shownEntries[0].entry, article());
}

TEST_F(CatalogTree, ItsMenuCreatesRenamesMovesAndDeletesCatalogues) {
    openTree();
    const ObjectPtr all = catalogAllBookmarks();
    EXPECT_THAT(useMenu(all), ElementsAre("Neuer Katalog..."));
    // The catalogue of all user books offers no enabled command.
    EXPECT_THAT(useMenu(catalogAllUserBooks()), ElementsAre());
    for (const char* title : {"Oben", "Unten"}) {
        enterTitleNext(title, "Ok");
        useMenu(all, "Neuer Katalog...");
    }
    ASSERT_THAT(rowsBelow(all), ElementsAre("Unten", "Oben"));
    // Children come in the order of creation, the reverse of the rows: "Oben" is at 0.
    const ObjectPtr upper = catalogChildren(all)[0];
    const ObjectPtr lower = catalogChildren(all)[1];

    const auto moveByDialog = [&](const ObjectPtr& catalog, const QString& title,
                                  const ObjectPtr& target, bool refused) {
        // Each reaction is set up just before the button that needs it: the chooser before "...",
        // the message before "Ändern". The lambdas may capture by reference because useMenu
        // returns only after the dialogs are closed.
        onNextDialog([&](QDialog& dialog) {
            onNextDialog([&](QDialog& chooser) {
                chooser.findChild<QtCollectionTree*>()->selectObject(target);
                support::screenshot(chooser, "catalog-chooser");
                press(chooser, "OK");
            });
            press(dialog, "...");
            dialog.findChild<QLineEdit*>()->setText(title);
            support::screenshot(dialog, "catalog-rename");
            if (refused) answerNext("Der Katalog konnte nicht geändert werden.");
            press(dialog, "Ändern");
        });
        useMenu(catalog, "Umbenennen...");
    };
    moveByDialog(lower, "Später", upper, false);
    EXPECT_THAT(rowsBelow(upper), ElementsAre("Später"));
    // "Oben" now contains the other catalogue and cannot be moved into it. Only the move is
    // refused: the new title "Früher" remains.
    moveByDialog(upper, "Früher", lower, true);
    EXPECT_EQ(contentsOf(all), "Früher(Später)");

    // The catalogue still holds "Später", so the command answers with a message and does not ask.
    answerNext("Nur leere Kataloge können gelöscht werden.");
    useMenu(upper, "Löschen");
    // The same question twice: "Nein" must leave the row in place, "Ja" must remove it.
    for (const QString answer : {"Nein", "Ja"}) {
        answerNext("Wollen sie das Objekt\n\"Später\"\naus\n\"Früher\"\nwirklich löschen?", answer);
        useMenu(lower, "Löschen");
        EXPECT_EQ(rowsBelow(upper).size(), answer == "Nein" ? 1 : 0);
    }
}

TEST_F(CatalogTree, ItsMenuRenamesAnnotationsAndUserEntriesAndKeepsAllElse) {
    // One object of each kind that can be renamed: a user entry, a remark on that entry, a
    // bookmark and a marker.
    ObjectList objects{addEntry(catalogAdd(addUserBook(0), "Ordner"), "Rose", "@7Dorn@0")};
    objects.addTail(AnchorUtils::createRemark(
        "Alt", "eins\nzwei", catalogAdd(catalogAllRemarks(), "Ordner"), objects[0], ""));
    objects.addTail(addBookmark("Alt"));
    objects.addTail(AnchorUtils::createSimpleMarker(article(), "0x00000014 0x0000002d", "MARKER2"));
    addBookmark("Anderes");
    openTree();

    for (const ObjectPtr& object : objects) {
        callback.shownEntries.clear();
        enterTitleNext("Später", "Ändern");
        useMenu(object, "Umbenennen...");
        EXPECT_THAT(rowsBelow(object->getFirstParent()), testing::Contains("Später"));
        // Renaming shows the entry concerned once, and only once, so that an open view is brought
        // up to date.
        EXPECT_EQ(callback.shownEntries.size(), 1u) << catalogType(object);
    }
    // List and tree hold objects of the running program and are emptied before the restart.
    objects.free();
    tree.reset();
    restart();

    EXPECT_EQ(contentsOf(catalogAllUserBooks()), "Eigenes 0(Ordner(Später))");
    EXPECT_EQ(contentsOf(catalogAllRemarks()), "Ordner(Später)");
    EXPECT_EQ(contentsOf(catalogAllBookmarks()), "Anderes Später");
    const ObjectPtr storedRemark = catalogChildren(catalogChildren(catalogAllRemarks())[0])[0];
    EXPECT_EQ(AnchorUtils::anchorTextANSI(storedRemark), "eins\r\nzwei");
    // The remark still finds its entry although that was renamed as well, and the entry has kept
    // its text.
    EXPECT_EQ(UTFBody(objectText(AnchorUtils::anchorSource(storedRemark))), "@0\\\\\n@7Dorn@0");
    const ObjectPtr storedMarker = catalogChildren(catalogAllMarkers())[0];
    EXPECT_EQ(storedMarker->LinkType() + storedMarker->attribute("Position="),
              "MARKER20x00000014 0x0000002d");
}

TEST_F(CatalogTree, WhatItDeletesIsGoneFromTheEntryAtOnce) {
    const ObjectPtr entry = article();
    const ObjectPtr marker = AnchorUtils::createSimpleMarker(entry, "", "MARKER0");
    // Asked once before the deletion, so the second answer would be out of date if the anchors of
    // an entry were remembered and not renewed.
    ASSERT_EQ(AnchorUtils::getArticleAnchors(entry).count(), 1);
    openTree();

    onNextDialog([](QDialog& question) { press(question, "Ja"); });
    useMenu(marker, "Löschen");
    EXPECT_TRUE(AnchorUtils::getArticleAnchors(entry).empty());
    EXPECT_THAT(rowsBelow(catalogAllMarkers()), ElementsAre());
}

TEST_F(CatalogTree, ADeleteThatFailsIsToldAndTheRowStays) {
    const ObjectPtr bookmark = addBookmark("Bleibt");
    openTree();
    // Proves that the message appeared. Without it the test would also pass if the failure went
    // unmentioned.
    bool told = false;
    onNextDialog([&told](QDialog& question) {
        onNextDialog([&told](QDialog& message) {
            EXPECT_EQ(dynamic_cast<QMessageBox&>(message).text(),
                      "Das Objekt\n\"Bleibt\"\nkonnte nicht gelöscht werden.");
            told = true;
        });
        press(question, "Ja");
    });
    {
        // With a limit of 0 bytes no file can be written. It covers the deletion alone, since the
        // bookmark had to be stored before.
        const support::FileSizeLimit fullDisk(0);
        useMenu(bookmark, "Löschen");
    }
    EXPECT_TRUE(told);
    EXPECT_THAT(rowsBelow(catalogAllBookmarks()), ElementsAre("Bleibt"));
}

TEST_F(CatalogTree, ADropMovesAfterAskingAndOnlyWhereItMay) {
    const ObjectPtr all = catalogAllBookmarks();
    const ObjectPtr outer = catalogAdd(all, "A");
    const ObjectPtr inner = catalogAdd(outer, "B");
    const ObjectPtr inInner = addBookmark("x", inner);
    const ObjectPtr loose = addBookmark("y");
    openTree();

    // Refused are an object dropped on itself or into its own contents, a bookmark dropped where
    // it already lies, the fixed catalogues as a source, and targets of another kind or the
    // archive.
    const std::pair<ObjectPtr, ObjectPtr> refused[] = {
        {outer, outer},
        {outer, inner},
        {outer, inInner},
        {loose, all},
        {loose, loose},
        {all, inner},
        {loose, catalogAllMarkers()},
        {loose, catalogArchive()},
        {specialCatalog(CollectionType::BOOK), outer},
    };
    for (const auto& [source, target] : refused) {
        EXPECT_FALSE(drag(source, target)) << catalogTitleAnsi(source) << catalogTitleAnsi(target);
    }
    QtCollectionTree otherTree(all);
    otherTree.selectObject(loose);
    // Data from another tree is not taken, though it stands for the same bookmark.
    EXPECT_FALSE(drop(*otherTree.dragObject(), outer));

    answerNext("Wollen Sie wirklich 'y' nach 'B' verschieben?", "Nein");
    // Dropping on the bookmark "x" means the catalogue it lies in, hence the "B" in the question.
    // The drop counts as taken even if the user then declines; only the contents tell whether
    // anything moved.
    EXPECT_TRUE(drag(loose, inInner));
    EXPECT_EQ(contentsOf(all), "A(B(x)) y");

    answerNext("Wollen Sie wirklich 'y' nach 'B' verschieben?", "Ja");
    drag(loose, inInner);
    // "y" is in B by now, so moving B up to the bookmarks takes both along and leaves A empty.
    answerNext("Wollen Sie wirklich 'B' nach 'Lesezeichen' verschieben?", "Ja");
    drag(inner, all);
    EXPECT_EQ(contentsOf(all), "A B(x y)");
    EXPECT_THAT(rowsBelow(outer), ElementsAre());
    EXPECT_THAT(rowsBelow(inner), testing::UnorderedElementsAre("x", "y"));
}

TEST_F(CatalogTree, TheChooserTakesOnlyWhatMayHoldObjects) {
    const ObjectPtr book = addUserBook(0);
    ChooseCatalog books(catalogAllUserBooks(), catalogAllUserBooks());
    // The catalogue of all user books may not hold new objects itself, so neither creating nor
    // confirming is possible until a book is selected.
    EXPECT_THAT(enabledButtons(books), ElementsAre("Abbrechen", "Hilfe"));
    books.findChild<QtCollectionTree*>()->selectObject(book);
    EXPECT_THAT(enabledButtons(books), ElementsAre("Erstellen", "OK", "Abbrechen", "Hilfe"));

    const ObjectPtr folder = catalogAdd(catalogAllBookmarks(), "Ordner");
    const ObjectPtr bookmark = addBookmark("Zeichen", folder);
    ChooseCatalog chooser(catalogAllBookmarks(), catalogAllBookmarks());
    chooser.show();
    chooser.findChild<QtCollectionTree*>()->selectObject(bookmark);
    // A selected bookmark stands for the catalogue that it lies in.
    EXPECT_EQ(chooser.getSelectedCatalog(), folder);
    enterTitleNext("Neu", "Ok");
    press(chooser, "Erstellen");
    EXPECT_EQ(contentsOf(folder), "Neu Zeichen");
    // The new catalogue is made inside the folder but does not become the selection.
    EXPECT_EQ(chooser.getSelectedCatalog(), folder);
}

TEST_F(CatalogTree, TheListOfAnchorsPutsNewRowsFirstAndOpensThem) {
    const ObjectPtr entry = EngineTest::entry("LEX", "Sonnensystem");
    const ObjectPtr bookmark = addBookmark("Zeichen");
    QtAnchorListView list;
    // An empty list is reported as nothing added, and a null object gives no row. Of the seven
    // rows below, six come from the outline and the newest is the bookmark.
    EXPECT_FALSE(list.add(ObjectList()));
    list.add(ObjectPtr());
    list.add(AnchorUtils::getGliederung(objectText(entry), entry));
    list.add(bookmark);
    list.show();
    ASSERT_EQ(list.count(), 7);
    EXPECT_FALSE(list.getCurrentObject());

    ObjectList opened;
    QObject::connect(&list, &QtAnchorListView::browseObject,
                     [&](const ObjectPtr& object) { opened.addTail(object); });
    for (const bool singleClick : {false, true}) {
        globalKelvoOptions()->windowsOptions.setSingleClickInterface(singleClick);
        // Row 6 is the oldest, "Entstehung", and row 0 the bookmark. Click and double click both
        // go to the same row, which may open only once in either mode.
        const QPoint row = list.visualItemRect(list.item(singleClick ? 0 : 6)).center();
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, row);
        QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, row);
    }
    // Return opens the current row, the bookmark, which accounts for the third object.
    QTest::keyClick(&list, Qt::Key_Return);
    EXPECT_THAT(titlesOf(opened), ElementsAre("Entstehung", "Zeichen", "Zeichen"));
    support::screenshot(list, "anchor-list");
}

TEST_F(CatalogTree, OnADarkDesktopDrawsItsBranchesDarkOnItsWhiteAndKeepsTheDesktopsScrollBar) {
    // Set before the tree is built, so the tree starts out with the dark palette.
    const support::DesktopPalette desktop(support::DesktopPalette::dark());
    openTree();
    placeOf(catalogArchive());
    tree->currentItem()->setExpanded(true);

    // Left of the row, where the branch shows that the row opens.
    const QRect row = tree->visualItemRect(tree->currentItem());
    const QImage branch =
        tree->viewport()->grab(QRect(0, row.top(), row.left(), row.height())).toImage();
    int darkPixels = 0;
    // Lightness runs from 0 to 255. A few dark pixels suffice, since the sign beside the row is
    // small, but a light one would vanish on the white ground.
    for (int y = 0; y < branch.height(); ++y) {
        for (int x = 0; x < branch.width(); ++x)
            darkPixels += branch.pixelColor(x, y).lightness() < 128;
    }
    EXPECT_GT(darkPixels, 4);

    // Its scroll bar stays the desktop's, with light arrows on the dark.
    tree->resize(300, 80);
    // The smaller height makes a scroll bar necessary; it appears only once the events are
    // processed.
    QApplication::processEvents();
    ASSERT_TRUE(tree->verticalScrollBar()->isVisible());
    const QImage bar = tree->verticalScrollBar()->grab().toImage();
    int lightPixels = 0;
    // Counts clearly light pixels, with a higher bound than above, so that the dark ground of the
    // bar is not taken for its arrows.
    for (int y = 0; y < bar.height(); ++y) {
        for (int x = 0; x < bar.width(); ++x)
            lightPixels += bar.pixelColor(x, y).lightness() > 160;
    }
    EXPECT_GT(lightPixels, 12);
}

}  // namespace
