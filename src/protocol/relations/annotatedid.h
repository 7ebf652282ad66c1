#pragma once

#include <string>
#include <vector>

class HighLevelDataBase;
class ObjectPtr;

/// The id under which an object's annotations are filed. That is its own, except that the
/// multimedia edition keeps them at the first place that an entry's text had.
std::string annotatedIdOf(const HighLevelDataBase& database, const ObjectPtr& object);

/// Every id under which annotations of the object may be filed: the one above, and each place that
/// updates have moved the entry's text from, where the entry was annotated before they came.
std::vector<std::string> annotatedIdsOf(const HighLevelDataBase& database, const ObjectPtr& object);
