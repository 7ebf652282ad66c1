#include <algorithm>

#include <QAccessible>
#include <QTabWidget>

#include "config/settings/profile.h"
#include "support/locations.h"
#include "support/programtest.h"

namespace {

using support::onNextDialog;

/// Every control in the window that a reader reaches by the keyboard and that a screen reader
/// can give no name, each as "class 'object name' role"; an item of a list is named by its list.
class NamelessControls {
public:
    explicit NamelessControls(QWidget& window) {
        walk(QAccessible::queryAccessibleInterface(&window), 0);
    }

    QStringList found;

private:
    // Long lists are alike from row to row; the first rows show what a reader meets.
    static constexpr int kChildrenLooked = 40;
    static constexpr int kDeepest = 40;

    void walk(QAccessibleInterface* node, int depth) {
        if (!node || !node->isValid() || depth > kDeepest) return;
        const QAccessible::State state = node->state();
        if (state.invisible || state.offscreen) return;
        if (state.focusable && !handsFocusOn(*node) && !isNamed(*node)) found << describe(*node);
        const int count = std::min(node->childCount(), kChildrenLooked);
        for (int i = 0; i < count; ++i)
            walk(node->child(i), depth + 1);
    }

    /// A widget that passes its focus to another is never announced itself.
    static bool handsFocusOn(QAccessibleInterface& node) {
        const auto* widget = qobject_cast<QWidget*>(node.object());
        return widget && widget->focusProxy();
    }

    // On this desktop a combo box gives its current item as its name, so only its own name or a
    // label tied to it tells a reader what it chooses.
    static bool isNamed(QAccessibleInterface& node) {
        if (node.role() != QAccessible::ComboBox)
            return !node.text(QAccessible::Name).trimmed().isEmpty();
        const auto* widget = qobject_cast<QWidget*>(node.object());
        return (widget && !widget->accessibleName().isEmpty()) ||
               !node.relations(QAccessible::Label).isEmpty();
    }

    static QString describe(QAccessibleInterface& node) {
        const QObject* object = node.object();
        if (!object && node.parent()) object = node.parent()->object();
        const QString role = QString::number(node.role(), 16);
        if (!object) return "role 0x" + role;
        return QString("%1 '%2' role 0x%3")
            .arg(object->metaObject()->className(), object->objectName(), role);
    }
};

/// The controls that a click gives the focus and Tab never does.
QStringList beyondTab(QWidget& window) {
    QStringList skipped;
    for (const QWidget* widget : window.findChildren<QWidget*>()) {
        const Qt::FocusPolicy policy = widget->focusPolicy();
        if (widget->isVisible() && (policy & Qt::ClickFocus) && !(policy & Qt::TabFocus))
            skipped << QString("%1 '%2'").arg(widget->metaObject()->className(),
                                              widget->objectName());
    }
    return skipped;
}

/// Of a window with pages, every page.
QStringList namelessIn(QWidget& window) {
    QStringList nameless = NamelessControls(window).found;
    for (auto* pages : window.findChildren<QTabWidget*>()) {
        if (!pages->isVisible()) continue;
        for (int page = 0; page < pages->count(); ++page) {
            pages->setCurrentIndex(page);
            nameless << NamelessControls(window).found;
        }
    }
    nameless.removeDuplicates();
    return nameless;
}

class ReadAloud : public support::ProgramTest {
protected:
    /// The nameless controls of the dialog that the command opens, as it first shows.
    QStringList namelessInDialog(const QString& command, const QString& picture) {
        QStringList nameless{"the dialog did not open"};
        onNextDialog([&](QDialog& dialog) {
            QApplication::processEvents();
            support::screenshot(dialog, picture);
            nameless = namelessIn(dialog);
        });
        choose(command);
        return nameless;
    }
};

// An entry with pictures and an outline, so that the bar above it shows all it has.
TEST_F(ReadAloud, EveryControlOfTheWindowHasANameAndIsReachedByTab) {
    open("Sonnensystem");
    choose("Katalogbaum");
    choose("Feldsuche");
    choose("Im Artikel suchen");
    support::screenshot(window(), "readaloud-window");
    EXPECT_THAT(namelessIn(window()), testing::IsEmpty());
    EXPECT_THAT(beyondTab(window()), testing::IsEmpty());
}

TEST_F(ReadAloud, EveryControlOfTheDialogsHasAName) {
    open("Hafen");
    LocalDatabaseProt::GetProtocol()->startInstall();
    ASSERT_TRUE(LocalDatabaseProt::createUserBook("Eigenes", "", 0, false));
    LocalDatabaseProt::GetProtocol()->endInstall();
    const char* const commands[] = {"Einstellungen",
                                    "Lesezeichen",
                                    "Anmerkungen",
                                    "Markierungen",
                                    "Neuer Eintrag",
                                    "Wortabstand",
                                    "Neues Benutzerwörterbuch",
                                    "Bücher entfernen",
                                    "Buch aktualisieren",
                                    "Mit Netzwerk verbinden"};
    for (const QString command : commands) {
        EXPECT_THAT(namelessInDialog(command, "readaloud-" + command), testing::IsEmpty())
            << command.toStdString();
    }
}

TEST_F(ReadAloud, EveryControlOfTheInstallationHasAName) {
    writeProfileString("Settings", "InstallPath", support::buildPath("samples/medium"));
    EXPECT_THAT(namelessInDialog("Buch installieren", "readaloud-install"), testing::IsEmpty());
}

}  // namespace
