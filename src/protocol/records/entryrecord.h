#pragma once

#include <string>

#include "base/records/object.h"

class HighLevelDataBase;
struct LexiconSingleFileDescription;
struct S_result;

/// Whether the hit is marked as a further headword of another entry.
bool isAlias(const S_result& hit);

/// The record of an entry of a published book, without its "KELVOType=" line. Afterwards the hit
/// is marked as an alias only if it is one.
Object entryRecord(HighLevelDataBase& database, const LexiconSingleFileDescription& book,
                   S_result& hit, bool keepPlainEntry);

/// The title of that record, from the title that the book's table of contents stores for the hit;
/// empty for an entry that is a link to a medium, which is no document.
std::string entryTitle(HighLevelDataBase& database, const LexiconSingleFileDescription& book,
                       S_result hit, std::string storedTitle);
