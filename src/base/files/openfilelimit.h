#pragma once

// How many files the process may hold open at once. Each installed book keeps some of its files
// open for the whole run, so a large library needs more than the soft limit that a desktop session
// usually sets (1024, kept low for programs that still wait with select(), which we do not use).

/// Raises the soft limit to the hard one. False when it stays lower.
bool raiseOpenFileLimit();

/// The soft limit; -1 when there is none.
int openFileLimit();

/// The descriptors that the process holds now; -1 when that cannot be told.
int openFileCount();
