#pragma once

/// Lets go of the history, the saved searches and the folders without saving them. Their accessors
/// make new ones when next asked.
void releaseGlobalCollections();
