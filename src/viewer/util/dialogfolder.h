#pragma once

#include <QString>

// Where the file dialogs open: in the folder that one of them was last left in, or at first in the
// home folder.

/// The name in that folder; the folder itself for an empty name.
QString inDialogFolder(const QString& fileName = {});

/// Keeps the folder of a file that the user chose.
void rememberDialogFolder(const QString& chosenFile);

/// A title as a file name without folders in it.
QString fileNameOfTitle(const QString& title);
