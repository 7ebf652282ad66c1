/*
 * Provides the default book file lookup, starting from the application path.
 */
#include "base/hooks/bookservices.h"

#include "base/files/fullfilename.h"

std::string BookServices::existingFileName(const char* baseName, const char* extension) {
    return GetFullFileName(getApplicationPath(), baseName, extension, "DATA");
}
