#pragma once

namespace support {

/// A disk that fails on purpose. The test program that links this defines the write-like system
/// calls itself: write, pwrite, writev, pwritev, ftruncate, fsync and fdatasync on a regular file,
/// and rename. So the calls of the libraries, Qt's among them, come here too. Each goes on to the
/// system, except the one that is aimed at.
///
/// Only one thread may aim and disarm; the calls may come from any.
class FaultyDisk {
public:
    enum class Fault {
        kFull,  ///< The call fails with ENOSPC, and the later ones go through.
        kKill,  ///< The process is killed before the call is made.
        /// From that call on, each one that would make a file longer fails with ENOSPC, as on a
        /// disk that is full, until `disarm`. Writes inside a file go through.
        kNoRoom,
    };

    /// From now on counts the calls, and lets the `nth` of them, from 1, have the fault.
    static void aim(Fault fault, long nth);

    /// Stops counting, and answers the number of calls since `aim`.
    static long disarm();

    /// Whether the call that was aimed at has been made since `aim`.
    static bool hit();
};

}  // namespace support
