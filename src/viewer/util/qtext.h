#pragma once

#include <string>

#include <QFile>
#include <QString>

#include "base/messages/appstrings.h"
#include "base/messages/pathtexts.h"
#include "base/strings/textref.h"

// Where our byte strings meet Qt's, which would take them for UTF-8.

inline QString fromLatin1(TextRef text) {
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

inline std::string toLatin1(const QString& text) {
    return text.toLatin1().toStdString();
}

inline QString fromPath(TextRef path) {
    return QFile::decodeName(QByteArray(path.data(), static_cast<qsizetype>(path.size())));
}

/// A path for the user to read, in a message or a label: as it is, and one whose bytes are no UTF-8
/// read as Latin-1. To work with the file, use `fromPath`.
inline QString shownPathText(TextRef path) {
    return QString::fromStdString(shownPath(path));
}

inline std::string toPath(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

/// One of the built-in message texts.
inline QString messageText(int id) {
    return fromLatin1(findMessageText(id));
}
