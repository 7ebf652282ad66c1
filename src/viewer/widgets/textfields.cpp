/*
 * Hands pasted data on to Qt's fields only when it names at least one format; null or data without
 * formats changes nothing.
 */
#include "viewer/widgets/textfields.h"

#include <QMimeData>

namespace {

bool offersAnything(const QMimeData* source) {
    return source && !source->formats().isEmpty();
}

}  // namespace

void TextField::insertFromMimeData(const QMimeData* source) {
    if (offersAnything(source)) QTextEdit::insertFromMimeData(source);
}

void PlainTextField::insertFromMimeData(const QMimeData* source) {
    if (offersAnything(source)) QPlainTextEdit::insertFromMimeData(source);
}
