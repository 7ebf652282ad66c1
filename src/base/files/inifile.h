#pragma once

#include <map>
#include <string>
#include <string_view>

#include "base/strings/textref.h"

/// The sections and keys of one ini file (docs/formats/ini.md). Names ignore ASCII case.
///
/// The content of the last object destroyed stays in a cache, written or not, and the next `load`
/// of the same path takes it from there: changes made on the disk in between are not seen.
class IniFile {
public:
    IniFile();
    IniFile(const IniFile&) = delete;
    IniFile& operator=(const IniFile&) = delete;
    virtual ~IniFile();

    /// Takes the other's content and file name, and leaves it empty.
    void attach(IniFile& other);

    /// After a failure the object is empty and belongs to no file.
    bool load(TextRef path);

    /// The fallback also stands in for an empty value.
    std::string getString(TextRef section, TextRef key, TextRef fallback) const;

    /// Does nothing when section or key is blank. The value is stored as it is.
    void setString(TextRef section, TextRef key, TextRef value);

    /// Replaces the file as a whole; after a failure it is unchanged.
    bool write(TextRef path) const;

    /// What a key may begin with: an ASCII letter, a digit or '_'.
    static bool isidentchar(int c);

private:
    using Keys = std::map<std::string, std::string>;

    struct Content {
        std::string fileName;
        std::map<std::string, Keys> sections;
    };

    static Content& lastinicache();
    void parse(std::string_view text);

    Content content_;
};
