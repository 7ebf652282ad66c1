#pragma once

#include <QPlainTextEdit>
#include <QTextEdit>

// Qt's own fields read the first format of what is pasted without looking whether there is one, and
// the desktop's clipboard offers none before anything has been copied. These fields paste nothing
// then, and otherwise what Qt's would.

/// A field of formatted text that may be written in.
class TextField : public QTextEdit {
public:
    using QTextEdit::QTextEdit;

protected:
    void insertFromMimeData(const QMimeData* source) override;
};

/// A field of plain text that may be written in.
class PlainTextField : public QPlainTextEdit {
public:
    using QPlainTextEdit::QPlainTextEdit;

protected:
    void insertFromMimeData(const QMimeData* source) override;
};
