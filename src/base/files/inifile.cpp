/*
 * Parses ini text into nested maps of lower-case section and key names, answers lookups from them
 * and writes them out again in sorted order. Comments and keys outside a section are dropped while
 * parsing, so they are absent from what `write` produces. One static slot passes content from a
 * destroyed object to the next `load` of the same path.
 */
#include "base/files/inifile.h"

#include <utility>

#include "base/files/wholefile.h"
#include "base/util/ascii.h"

namespace {

// The line end counts: 510 characters and their '\n' are taken together, while after 511
// characters the '\n' is a line of its own.
constexpr std::size_t kLongestLine = 511;

/// The next line with its line end. The rest of an overlong line is a line of its own.
std::string_view takeLine(std::string_view& text) {
    std::string_view line = text.substr(0, kLongestLine);
    if (const auto end = line.find('\n'); end != line.npos) line = line.substr(0, end + 1);
    // The whole line is removed before the cut at a NUL, so the loop in `parse` advances even when
    // the returned line is empty.
    text.remove_prefix(line.size());
    return line.substr(0, line.find('\0'));
}

std::string storedName(std::string_view name) {
    return ascii::lowered(ascii::trimmed(name));
}

}  // namespace

IniFile::Content& IniFile::lastinicache() {
    static Content cache;
    return cache;
}

IniFile::IniFile() {
    lastinicache();  // Constructed first, it outlives a static IniFile.
}

IniFile::~IniFile() {
    // An object without content, as after a failed `load` or once `attach` has emptied it, must
    // not overwrite what the slot holds.
    if (content_.fileName.empty() && content_.sections.empty()) return;
    lastinicache() = std::move(content_);
}

void IniFile::attach(IniFile& other) {
    content_ = std::exchange(other.content_, {});
}

bool IniFile::load(TextRef path) {
    std::string fileName(path);
    content_ = {};
    if (fileName.empty()) return false;

    // An emptied slot has an empty file name, which cannot match because empty paths were turned
    // away above. Taking the content empties the slot, so a second object that loads the path
    // meanwhile reads the disk.
    if (fileName == lastinicache().fileName) {
        content_ = std::exchange(lastinicache(), {});
        return true;
    }

    const auto text = readWholeFile(fileName, kTextFileLimit);
    if (!text) return false;
    content_.fileName = std::move(fileName);
    parse(*text);
    return true;
}

void IniFile::parse(std::string_view text) {
    Keys* section = nullptr;
    while (!text.empty()) {
        const std::string_view line = ascii::trimmedLeft(takeLine(text));
        const auto equals = line.find('=');
        if (line.starts_with('[')) {
            const std::string_view rest = line.substr(1);
            // A repeated header returns to the existing section, and a repeated key there takes
            // the later value. The pointer survives further insertions because std::map does not
            // move its elements.
            section = &content_.sections[ascii::lowered(rest.substr(0, rest.find(']')))];
        } else if (section && equals != line.npos && isidentchar(line.front())) {
            const std::string key = storedName(line.substr(0, equals));
            (*section)[key] = ascii::trimmed(line.substr(equals + 1));
        }
    }
}

std::string IniFile::getString(TextRef section, TextRef key, TextRef fallback) const {
    const auto keys = content_.sections.find(storedName(section));
    if (keys == content_.sections.end() || keys->first.empty()) return std::string(fallback);

    const auto entry = keys->second.find(storedName(key));
    if (entry == keys->second.end() || entry->second.empty()) return std::string(fallback);
    return entry->second;
}

void IniFile::setString(TextRef section, TextRef key, TextRef value) {
    const std::string sectionName = storedName(section);
    const std::string keyName = storedName(key);
    if (sectionName.empty() || keyName.empty()) return;
    content_.sections[sectionName][keyName] = value;
}

bool IniFile::write(TextRef path) const {
    std::string text;
    for (const auto& [name, keys] : content_.sections) {
        text += '[' + name + "]\n";
        for (const auto& [key, value] : keys) {
            text += key + '=' + value + '\n';
        }
        text += '\n';
    }
    return replaceWholeFile(std::string(path), text);
}

bool IniFile::isidentchar(int c) {
    return ascii::isAlnum(c) || c == '_';
}
