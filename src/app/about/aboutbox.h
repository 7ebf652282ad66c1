#pragma once

class QWidget;

/// Shows the program's name and version, modally.
void showAboutBox(QWidget* parent);
