#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QAction>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTest>

#include "app/articles/articletabs.h"
#include "app/program.h"
#include "app/search/hitlist.h"
#include "app/search/searchline.h"
#include "app/window/kelvowidget.h"
#include "facade/objects/attributes.h"
#include "protocol/localdatabaseprot.h"
#include "support/configuration.h"
#include "support/guitest.h"
#include "support/recordedprompts.h"
#include "support/samplelibrary.h"
#include "viewer/article/tolvaneviewercontainer.h"
#include "viewer/prompts/qtuserprompts.h"
#include "viewer/util/plainbooktext.h"
#include "viewer/util/qtext.h"

namespace support {

/// A test of the whole running program, used through its window as a user would. It starts on the
/// sample library; for anything else override `SetUp`, prepare a data directory, and call `start`.
///
/// Handles must be gone when the program quits: one that is left fails the test.
class ProgramTest : public testing::Test {
protected:
    void SetUp() override {
        useSampleLibrary();
        ASSERT_TRUE(start());
    }
    void TearDown() override { quit(); }

    /// Begins as a new process does, with nothing but what is on the disk, and returns once the
    /// window has made what it leaves until after its first picture. Unless `settle` is false:
    /// then it returns before any event is handled.
    bool start(bool settle = true) {
        resetConfiguration();
        program_ = Program::start(windowPrompts_);
        if (!program_ || !settle) return program_ != nullptr;
        QSignalSpy shown(&window(), &KelvoWidget::firstScreenShown);
        activate();
        if (shown.isEmpty()) {
            EXPECT_TRUE(shown.wait()) << "the start does not settle";
        }
        return true;
    }

    void quit() {
        program_.reset();
        EXPECT_EQ(LocalDatabaseProt::GetProtocol(), nullptr) << "a handle has outlived the program";
    }

    void restart() {
        quit();
        ASSERT_TRUE(start());
    }

    KelvoWidget& window() { return program_->window(); }
    ArticleTabs& tabs() { return window().tabs(); }
    TolvaneViewerContainer& article() { return *tabs().current(); }
    HitList& hitList() { return find<HitList>(); }

    template <class Widget>
    Widget& find(const QString& name = {}) {
        auto* found = window().findChild<Widget*>(name);
        if (!found) throw std::runtime_error("no such widget: " + name.toStdString());
        return *found;
    }

    /// The menu command with that label, given without its '&' and its " …". Null if there is none.
    QAction* command(const QString& label) { return commandIn(*window().menuBar(), label); }

    void choose(const QString& label) {
        QAction* action = command(label);
        ASSERT_TRUE(action && action->isEnabled()) << "cannot choose " << label.toStdString();
        action->trigger();
        activate();
    }

    /// To the widget that has the focus, or as a shortcut.
    void key(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
        QTest::keyClick(window().windowHandle(), key, modifiers);
        QApplication::processEvents();
    }

    /// Key by key, to the widget that has the focus.
    void type(const QString& text) {
        for (const QChar character : text) {
            QTest::sendKeyEvent(QTest::Click, window().focusWidget(), Qt::Key_unknown,
                                QString(character), {});
        }
        QApplication::processEvents();
    }

    void search(const QString& text) {
        key(Qt::Key_L, Qt::ControlModifier);
        key(Qt::Key_Escape);
        type(text);
    }

    /// The titles in view.
    QStringList hits() {
        QStringList titles;
        for (int line = 0; line < hitList().visibleLines() && hitList().hitAt(line); ++line)
            titles << plainBookText(objectTitle(hitList().hitAt(line)));
        return titles;
    }

    /// Searches for the headword and opens it in the current tab; of several, the one in that book.
    void open(const QString& title, std::string_view book = {}) {
        search(title);
        for (const QString& hit : hits()) {
            if (hit == title && (book.empty() || objectBookname(hitList().currentHit()) == book))
                return key(Qt::Key_Return);
            key(Qt::Key_Down);
        }
        FAIL() << "no headword " << title.toStdString();
    }

    /// The plain text of the current article.
    QString articleText() { return QString::fromStdString(article().getText().value_or("")); }

    /// Without a window manager nobody gives the focus back after a dialog.
    void activate() {
        window().activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window()));
        QApplication::processEvents();
    }

    GuiApplication application;
    /// Takes the place of the engine's message boxes.
    RecordedPrompts prompts;

private:
    static QAction* commandIn(QWidget& menu, const QString& label) {
        // Some commands look whether they apply only when their menu opens.
        if (auto* popup = qobject_cast<QMenu*>(&menu)) emit popup->aboutToShow();
        for (QAction* action : menu.actions()) {
            if (!action->isVisible()) continue;
            if (!action->menu() && action->text().remove('&').remove(" …") == label) return action;
            if (QAction* found = action->menu() ? commandIn(*action->menu(), label) : nullptr)
                return found;
        }
        return nullptr;
    }

    QtUserPrompts windowPrompts_;
    std::unique_ptr<Program> program_;
};

}  // namespace support
