#include "personal/dialogs/dialogparts.h"

#include <QBoxLayout>
#include <QDialog>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>

#include "app/help/helpengine.h"

QPushButton* addButton(QBoxLayout& layout, const QString& label, std::function<void()> action) {
    auto* button = new QPushButton(label);
    button->setAutoDefault(false);
    QObject::connect(button, &QPushButton::clicked, button, std::move(action));
    layout.addWidget(button);
    return button;
}

void addCloseAndHelp(QBoxLayout& layout, QDialog& dialog, const QString& closeLabel,
                     int helpTopic) {
    const auto showHelp = [helpTopic] { HelpEngine::showHelp(helpTopic); };
    addButton(layout, closeLabel, [&dialog] { dialog.reject(); });
    addButton(layout, QObject::tr("&Hilfe"), showHelp);
    new QShortcut(Qt::Key_F1, &dialog, showHelp);
}

void addCatalogRow(QFormLayout& form, const QString& label, QWidget* field,
                   std::function<void()> choose) {
    auto* row = new QHBoxLayout;
    row->addWidget(field);
    QPushButton* button = addButton(*row, "...", std::move(choose));
    button->setToolTip(QObject::tr("Katalog auswählen"));
    button->setFixedWidth(2 * button->fontMetrics().height());

    auto* caption = new QLabel(label);
    caption->setBuddy(button);
    form.addRow(caption, row);
}
