#pragma once

class QWidget;

// The dialogs of a network installation. Each stays open until it has succeeded, which makes it
// answer true, or the user gives up.

/// Asks for the administrator's password, and whether to ask for it at every start.
bool identifyAdministrator(QWidget* parent);

/// Whether the user wants to be asked for the password at every start.
bool wantsIdentificationAtStart();

/// Asks for the old password, and twice for the new one.
bool changeAdministratorPassword(QWidget* parent);

/// Asks for a shared data directory and names it in this station's book list. Its books come with
/// the next reading of that list.
bool connectToNetworkFolder(QWidget* parent);
