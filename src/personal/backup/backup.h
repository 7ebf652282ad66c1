#pragma once

#include <string>

#include "base/strings/textref.h"

/// Copies the personal database and the user dictionaries into one file and back
/// (docs/formats/backup.md), and remembers since when that has been due. Nothing here checks a
/// right or shows a message.
class Backup {
public:
    Backup() = delete;

    /// After a failure an earlier file of that name is still there, unchanged.
    static bool backupPersonalData(TextRef path);

    /// Backs up under the first free name "datensicherung<n>.qlb" of the user's data folder.
    static bool makeSafetyCopy();

    /// Whether the file is a whole backup that holds nothing but personal files, as far as can be
    /// told: a cut between two books leaves one that reads as whole.
    static bool isRestorable(TextRef path);

    /// Whether a restorable backup ends as such a cut would leave it. It restores what it holds,
    /// and the user's other files stay as they are.
    static bool mayBeIncomplete(TextRef path);

    /// To be called in install mode. No file is replaced unless all of them could be written.
    static bool restorePersonalData(TextRef path);

    /// The same while the engine runs: enters and leaves install mode, and has every object read
    /// anew. Handles to the user's own objects must be fetched again.
    static bool restoreAndReload(TextRef path);

    /// Call this after every change. It notes today's date unless an earlier change is pending; a
    /// pending date later than today, noted under a wrong clock, becomes today.
    static void modifiedPersonalData();
    static void backupedPersonalData();
    static bool isPersonalDataModified();

    /// Since the oldest change that has not been backed up; 0 without one.
    static int daysSincePersonalDataModified();
};
