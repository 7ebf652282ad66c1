#pragma once

#include "markup/sheetactions/actionbase.h"

// The parts of `ActionBase::createAction`. Each answers null for the functions of the others.

/// Atoms, forms and format instructions.
std::unique_ptr<ActionBase> createAtomAction(ActionID id, const ActionBase::Setting& setting);

/// Counters, and the numbers and bullets of list items.
std::unique_ptr<ActionBase> createCounterAction(ActionID id, const ActionBase::Setting& setting);

/// Styles, anchors, fragments, the canvas, and the mapper's own state.
std::unique_ptr<ActionBase> createDocumentAction(ActionID id, const ActionBase::Setting& setting);
