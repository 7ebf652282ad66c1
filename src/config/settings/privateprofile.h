#pragma once

#include <string>

// Single keys of an ini file that is named by its path.

/// A null default counts as empty.
std::string getPrivateProfileString(const char* section, const char* key, const char* defaultValue,
                                    const char* path);

/// The number that the value begins with; the default when it begins with none.
int getPrivateProfileInt(const char* section, const char* key, int defaultValue, const char* path);

/// False when the file cannot be written.
bool writePrivateProfileString(const char* section, const char* key, const char* value,
                               const char* path);
bool writePrivateProfileInt(const char* section, const char* key, int value, const char* path);
