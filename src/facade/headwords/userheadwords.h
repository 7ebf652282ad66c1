#pragma once

#include <memory>
#include <string>

#include "facade/headwords/headwordsource.h"

/// The headwords of a user book or a personal database, from the first that is not below `key`.
/// They are the headword records of its key index, less those of erased entries.
std::unique_ptr<HeadwordSource> openUserHeadwords(std::string indexPath, int bookId,
                                                  std::string key);
