#pragma once

#include <string>
#include <string_view>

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

/// Whether the book shows the title of an entry as its table of contents stores it when the title
/// has no suffix. The same for every entry of the book.
bool keepsStoredTitles(const LexiconSingleFileDescription& book);

/// The title of that record, from the title that the book's table of contents stores for the hit;
/// empty for an entry that is a link to a medium, which is no document. `keepsStored` is what
/// keepsStoredTitles() says of the book.
std::string entryTitle(HighLevelDataBase& database, const LexiconSingleFileDescription& book,
                       const S_result& hit, std::string_view storedTitle, bool keepsStored);
