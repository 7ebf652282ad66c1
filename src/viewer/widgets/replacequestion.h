#pragma once

class QString;
class QWidget;

/// Whether the file `name` may be written: when it exists, the user is asked.
bool mayReplace(QWidget* parent, const QString& name);

/// The same after a file dialog that has asked already before the name that was typed replaces a
/// file. The desktop's own dialog knows nothing of an extension that is added to it afterwards:
/// then this asks, and it asks nothing when the names are the same.
bool mayReplace(QWidget* parent, const QString& typedName, const QString& name);
