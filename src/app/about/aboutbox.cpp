/*
 * Fills a message box with the icon, the version and the data directory, and blocks in exec()
 * until the user closes it.
 */
#include "app/about/aboutbox.h"

#include <QMessageBox>

#include "base/hooks/databasefactory.h"
#include "config/settings/profile.h"
#include "viewer/util/qtext.h"

void showAboutBox(QWidget* parent) {
    constexpr int kIconSize = 80;
    const int version = databaseFactory()->programVersion();

    QMessageBox box(parent);
    box.setWindowTitle(QObject::tr("Über Tolvane"));
    box.setIconPixmap(
        QPixmap(":/images/tolvane.png")
            .scaled(kIconSize, kIconSize, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    // The version number holds the minor part in its last two digits: 1205 shows as 12.05. The
    // path is escaped because the text is HTML, and it is inserted last, so a percent sign in it
    // is not taken for a placeholder.
    box.setText(QObject::tr("<h3>Tolvane %1.%2</h3><p>Wörterbücher und Lexika lesen, durchsuchen "
                            "und mit eigenen Notizen versehen.</p><p>Datenverzeichnis:<br>%3</p>")
                    .arg(version / 100)
                    .arg(version % 100, 2, 10, QChar('0'))
                    .arg(shownPathText(getDatabasePath()).toHtmlEscaped()));
    box.exec();
}
