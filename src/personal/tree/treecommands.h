#pragma once

class ObjectPtr;
class QWidget;

// What the user can do to a row of the catalogue tree. `catalog` is the one that holds the object.
// Each talks to the user and refreshes the trees, so the handles must not be those of a row.

/// Refuses a catalogue that has members.
void askAndDeleteObject(const ObjectPtr& object, const ObjectPtr& catalog, QWidget* parent);

void askAndMoveObject(const ObjectPtr& object, const ObjectPtr& catalog, const ObjectPtr& target,
                      QWidget* parent);

/// Runs the dialog for the object's kind, if there is one.
void editObject(const ObjectPtr& object, const ObjectPtr& catalog, QWidget* parent);
