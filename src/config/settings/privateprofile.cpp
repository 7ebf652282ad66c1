#include "config/settings/privateprofile.h"

#include "base/files/inifile.h"
#include "base/util/numbers.h"

std::string getPrivateProfileString(const char* section, const char* key, const char* defaultValue,
                                    const char* path) {
    IniFile file;
    file.load(path);
    return file.getString(section, key, defaultValue);
}

int getPrivateProfileInt(const char* section, const char* key, int defaultValue, const char* path) {
    const std::string value = getPrivateProfileString(section, key, "", path);
    std::string_view text = value;
    return takeInt(text).value_or(defaultValue);
}

bool writePrivateProfileString(const char* section, const char* key, const char* value,
                               const char* path) {
    IniFile file;
    file.load(path);
    file.setString(section, key, value);
    return file.write(path);
}

bool writePrivateProfileInt(const char* section, const char* key, int value, const char* path) {
    return writePrivateProfileString(section, key, std::to_string(value).c_str(), path);
}
