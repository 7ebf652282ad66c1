/*
 * Puts an article window over a running test engine and gives tests the means to show entries,
 * find child widgets and turn a piece of text into a point to click. Text is located in two steps:
 * `offsetOf` finds it in the markup on show, and `pointAt` searches the visible canvas for that
 * offset. `useEntries` swaps the books under the window, which means closing it, restarting the
 * engine and opening it again.
 */
#pragma once

#include <memory>
#include <optional>

#include <QScrollBar>
#include <QTest>

#include "support/enginetest.h"
#include "support/guitest.h"
#include "view/document/selectdocument.h"
#include "viewer/article/entrydocument.h"
#include "viewer/article/tolvaneviewercontainer.h"
#include "viewer/displaysetup.h"
#include "viewer/textview/kvbwidget.h"

/// An empty article window on the screen, over the running engine.
class ArticleTest : public support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        callback.isHitList = [](const ObjectPtr& object) {
            return object && object->isCollection();
        };
        openWindow();
    }

    // The window is closed here and not left to the destructors: `application_` and `display_` are
    // declared after `window`, so they would be destroyed before it.
    void TearDown() override {
        closeWindow();
        EngineTest::TearDown();
    }

    void openWindow() {
        LocalDatabaseProt::openApplicationFileSystem("tvres", false);
        display_.emplace();
        window = std::make_unique<TolvaneViewerContainer>();
        window->resize(900, 640);
        window->show();
        settle();
    }

    /// Lets the layouts, which answer each other through posted events, come to rest.
    static void settle() {
        // The number of rounds is fixed, so layouts that keep answering each other cannot hang the
        // test.
        for (int round = 0; round < 8; ++round)
            QApplication::processEvents();
    }

    void closeWindow() {
        window.reset();
        display_.reset();
    }

    /// Starts anew on a book of its own, named "OWN", with these entries.
    void useEntries(const std::string& entries) {
        // The window goes before the engine stops, and the books are replaced while it is down, so
        // the restart finds the new one.
        closeWindow();
        stop();
        support::useBooks(
            {"name: OWN\nid: 50\ntitle: Eigenes\ncopyright: Alle Rechte\n\n" + entries});
        start();
        openWindow();
    }

    /// The title is ASCII.
    ObjectPtr ownEntry(std::string_view title) const {
        return LocalDatabaseProt::findEntry(LocalDatabaseProt::getLexId("OWN"), title);
    }

    void show(const ObjectPtr& object) {
        window->setContentFromEntry(object);
        settle();
    }
    void show(std::string_view book, std::string_view title) { show(entry(book, title)); }

    // An empty name matches any widget of the type, and the first one found is returned. A missing
    // widget throws with its name instead of giving a null pointer.
    template <class Widget = QAbstractButton>
    Widget& child(const QString& name = {}) const {
        auto* widget = window->findChild<Widget*>(name);
        if (!widget) throw std::runtime_error("no widget " + name.toStdString());
        return *widget;
    }

    /// Where a piece of the markup first stands.
    int offsetOf(std::string_view text) const {
        const std::size_t offset = wholeMarkup(window->canvas()).find(text);
        if (offset == std::string::npos) throw std::runtime_error("no " + std::string(text));
        return static_cast<int>(offset);
    }

    /// A point of the canvas inside the word at that offset.
    QPoint pointAt(int offset) const {
        KVBWidget& canvas = window->canvas();
        // Samples the canvas every 4 pixels from the top left. A hit must lie 1 to 3 positions
        // past `offset`, so for 100 it is 101 to 103, which keeps the point off the border with
        // the text before. The point returned is moved a little further inside.
        for (int y = 0; y < canvas.height(); y += 4) {
            for (int x = 0; x < canvas.width(); x += 4) {
                const auto hit = canvas.document()->getAtomPosition(
                    canvas.getCanvas(), canvas.mousePosToDocPos(x, y), true);
                if (hit && hit->offset() > offset && hit->offset() <= offset + 3)
                    return {x + 2, y + 4};
            }
        }
        throw std::runtime_error("that offset is not in view");
    }

    std::unique_ptr<TolvaneViewerContainer> window;

private:
    support::GuiApplication application_;
    std::optional<DisplaySetup> display_;
};
