#pragma once

#include <string>

class QString;
class QWidget;

// The file dialogs for backups and exported dictionaries. They answer a path, or nothing when they
// are cancelled.

/// A name that is typed without an extension gets that of the proposed one, and a file of that
/// longer name is replaced only when the user agrees.
std::string askForFileToSave(QWidget& parent, const QString& proposedName, const QString& filter);
std::string askForFileToImport(QWidget& parent, const QString& filter);
