/*
 * Supplies the installer pages with a minimum size, buttons, captions and labels for values of
 * unknown length. The widgets are created as children of the page, which therefore deletes them; a
 * layout may later move them to a group box.
 */
#include "install/dialogs/pagedialog.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>

#include "app/help/helpengine.h"

namespace {

/// One line that loses its middle when it does not fit.
class ElidingLabel : public QLabel {
public:
    using QLabel::QLabel;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter(this).drawText(rect(), Qt::AlignLeft | Qt::AlignVCenter,
                                fontMetrics().elidedText(text(), Qt::ElideMiddle, width()));
    }
};

}  // namespace

PageDialog::PageDialog(QWidget* parent, const QString& title, QSize size)
    : QDialog(parent), size_(size) {
    setWindowTitle(title);
}

QSize PageDialog::sizeHint() const {
    // Width and height are compared separately: a layout that wants 400 x 500 on a page of 501 x
    // 147 gives 501 x 500.
    return QDialog::sizeHint().expandedTo(size_);
}

QPushButton* PageDialog::makeButton(const QString& text, const std::function<void()>& onClick) {
    auto* button = new QPushButton(text, this);
    connect(button, &QPushButton::clicked, this, onClick);
    return button;
}

QPushButton* PageDialog::makeHelpButton(int topic) {
    return makeButton(tr("&Hilfe"), [topic] { HelpEngine::showHelp(topic); });
}

QLabel* PageDialog::makeCaption(const QString& text, QWidget* field) {
    auto* label = new QLabel(text, this);
    label->setBuddy(field);
    // A list is read out by its own name only, not by the label tied to it.
    QString name = label->text().remove('&');
    // The ampersand is already gone here, so "&Name:" becomes "Name".
    if (name.endsWith(':')) name.chop(1);
    field->setAccessibleName(name);
    return label;
}

QLabel* PageDialog::makeValueLabel(const char* objectName) {
    auto* label = new ElidingLabel(this);
    label->setObjectName(objectName);
    label->setTextFormat(Qt::PlainText);
    // Ignored keeps the text's width out of the layout; the label takes what is left and shortens
    // the text when it paints.
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    return label;
}
