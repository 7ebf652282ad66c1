#pragma once

/// Keeps other users from writing to what the process creates: adds group and others' write to the
/// process's file-creation mask, and keeps all that the mask forbade already. A user whose mask
/// keeps the personal files from other eyes finds the notes and histories kept from them too.
void keepOthersFromWriting();
