#pragma once

/// Marks the reduced edition, which has no personal data. True until the start-up code has found
/// the resource archive.
inline bool isTolvaneQuelt = true;
