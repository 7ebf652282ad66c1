/*
 * Builds a row of buttons from one table and keeps it in step with the editor. A click merges a
 * small change into the editor's current format; the format that results, or that the cursor meets
 * elsewhere, comes back through showFormat, which checks the buttons by the flags of TextFormat.
 * buttons_ must keep the order of kToggles, since the two are paired by index.
 */
#include "personal/editor/formatbar.h"

#include <QHBoxLayout>
#include <QTextEdit>
#include <QToolButton>

#include "personal/editor/richtextdocument.h"

namespace {

// Switching on ends superscript or subscript, while switching off leaves the alignment alone.
void setUnderline(QTextCharFormat& change, bool on) {
    change.setFontUnderline(on);
    if (on) change.setVerticalAlignment(QTextCharFormat::AlignNormal);
}

template <QTextCharFormat::VerticalAlignment alignment>
void setAlignment(QTextCharFormat& change, bool on) {
    change.setVerticalAlignment(on ? alignment : QTextCharFormat::AlignNormal);
    if (on) change.setFontUnderline(false);
}

constexpr struct Toggle {
    const char* name;
    const char* label;
    QKeySequence::StandardKey key;
    bool TextFormat::*flag;
    void (*set)(QTextCharFormat& change, bool on);
} kToggles[] = {
    {"textbold", "Fett", QKeySequence::Bold, &TextFormat::bold,
     [](QTextCharFormat& change, bool on) {
         change.setFontWeight(on ? QFont::Bold : QFont::Normal);
     }},
    {"textitalic", "Kursiv", QKeySequence::Italic, &TextFormat::italic,
     [](QTextCharFormat& change, bool on) { change.setFontItalic(on); }},
    {"textunder", "Unterstrichen", QKeySequence::Underline, &TextFormat::underline, setUnderline},
    {"textsup", "Hochgestellt", QKeySequence::UnknownKey, &TextFormat::superscript,
     setAlignment<QTextCharFormat::AlignSuperScript>},
    {"textsub", "Tiefgestellt", QKeySequence::UnknownKey, &TextFormat::subscript,
     setAlignment<QTextCharFormat::AlignSubScript>},
    {"textred", "Rot", QKeySequence::UnknownKey, &TextFormat::red,
     [](QTextCharFormat& change, bool on) {
         // The default brush has the colour black, so textFormatOf no longer finds red.
         change.setForeground(on ? QBrush(Qt::red) : QBrush());
     }},
};

}  // namespace

FormatBar::FormatBar(QTextEdit& editor, QWidget* parent) : QWidget(parent) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins({});
    for (const Toggle& toggle : kToggles) {
        auto* button = new QToolButton;
        button->setText(tr(toggle.label));
        button->setToolTip(button->text());
        button->setIcon(QIcon(QString(":/images/%1.bmp").arg(toggle.name)));
        // Must follow setText, which replaces the shortcut of a button. UnknownKey stands for no
        // shortcut.
        button->setShortcut(toggle.key);
        button->setCheckable(true);
        // `clicked` is not sent for setChecked, so showFormat does not write a format back to the
        // editor. The row of the table is there for good and can be held by reference; the editor
        // must live as long as the buttons can be clicked.
        connect(button, &QToolButton::clicked, this, [this, &editor, &toggle](bool on) {
            QTextCharFormat change;
            toggle.set(change, on);
            // Merging alters just the properties set in `change`, so text that turns bold stays
            // red.
            editor.mergeCurrentCharFormat(change);
            editor.setFocus();
            // One click can concern two buttons: superscript going on takes underline off.
            showFormat(editor.currentCharFormat());
        });
        row->addWidget(button);
        buttons_.push_back(button);
    }
    row->addStretch();
    connect(&editor, &QTextEdit::currentCharFormatChanged, this, &FormatBar::showFormat);
}

void FormatBar::showFormat(const QTextCharFormat& format) {
    const TextFormat shown = textFormatOf(format);
    for (std::size_t i = 0; i < buttons_.size(); ++i)
        buttons_[i]->setChecked(shown.*kToggles[i].flag);
}
