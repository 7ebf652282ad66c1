#pragma once

#include <string>

class HighLevelDataBase;
class ObjectPtr;

/// The id under which an object's annotations are filed. That is its own, except that the
/// multimedia edition keeps them at the first place that an entry's text had.
std::string annotatedIdOf(const HighLevelDataBase& database, const ObjectPtr& object);
