#include "config/settings/profile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <memory>

#include <QFile>
#include <QSettings>
#include <QStandardPaths>
#include <QStringList>

#include "base/hooks/utilsfactory.h"
#include "config/settings/store.h"

namespace {

constexpr const char* kOrganisation = "QARL";
constexpr const char* kDefaultDataDirectory = "/opt/tolvane";
/// Far more than the program ever stores: the search line's recent terms are its longest values.
constexpr off_t kLargestFile = 16 << 20;

struct Store {
    std::unique_ptr<QSettings> settings;
    std::string keyName;
    /// A value was set while the store could not be written, and is held only in memory.
    bool unsaved = false;
    /// The user's file is left alone, and every value is held in memory only.
    bool inMemory = false;
};

// Never destroyed: destructors of static objects may still ask for a setting.
Store& store() {
    static Store* const instance = new Store;
    return *instance;
}

QString fromLatin1(std::string_view text) {
    return QString::fromLatin1(text.empty() ? "" : text.data(),
                               static_cast<qsizetype>(text.size()));
}

QString topLevelKey(std::string_view section, std::string_view key) {
    return '/' + fromLatin1(section) + '/' + fromLatin1(key);
}

QString fullKey(std::string_view section, std::string_view key) {
    return '/' + fromLatin1(store().keyName) + topLevelKey(section, key);
}

QString toText(const QVariant& value) {
    // Qt takes a hand-written value with a comma and no quotes for a list, and trims the items.
    if (value.typeId() == QMetaType::QStringList) return value.toStringList().join(',');
    return value.toString();
}

std::string toLatin1(const QString& text) {
    return text.toLatin1().toStdString();
}

/// Bytes stored through `writeProfileString` come back as Latin-1, but a value written by hand Qt
/// has decoded from UTF-8, and the file holds both alike. Only the second can hold a character
/// beyond Latin-1; else the stored bytes win unless they name no file and the UTF-8 spelling does.
/// A stored path may name a medium that is not at hand, and its bytes need not be UTF-8.
std::string pathOf(const QString& value) {
    const QByteArray bytes = value.toLatin1();
    const bool isLatin1 =
        std::ranges::all_of(value, [](QChar character) { return character.unicode() <= 0xFF; });
    const bool isWrittenByHand =
        !isLatin1 || (::access(bytes.constData(), F_OK) != 0 && QFile::exists(value));
    return (isWrittenByHand ? QFile::encodeName(value) : bytes).toStdString();
}

/// Another program may have removed the file since it was read. Qt would then write only the
/// values set from now on, and the file would lose the data directory and everything else that it
/// held, so those are set again first. Only the file's own: the files that Qt reads behind it, such
/// as the one for every user of the machine, are never copied into it.
void restoreRemovedFile(QSettings& settings) {
    if (QFile::exists(settings.fileName())) return;
    const bool fallbacks = settings.fallbacksEnabled();
    settings.setFallbacksEnabled(false);
    for (const QString& name : settings.allKeys())
        settings.setValue(name, settings.value(name));
    settings.setFallbacksEnabled(fallbacks);
}

/// Qt reads a whole file at once, and waits for a writer when it is a named pipe.
bool isReadable(const QString& path) {
    struct stat status {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0) return errno == ENOENT;
    return S_ISREG(status.st_mode) && status.st_size <= kLargestFile;
}

QString userFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + '/' +
           kOrganisation;
}

QString userFile(const QString& application) {
    return userFolder() + '/' + application + ".ini";
}

/// The user's own files, in which Qt looks first: the program's, and the organisation's.
bool userFilesAreReadable(const QString& application) {
    return isReadable(userFile(application)) &&
           isReadable(userFolder() + '/' + kOrganisation + ".ini");
}

bool write(std::string_view section, std::string_view key, const QVariant& value) {
    const QString name = fullKey(section, key);
    // Asking whether the store can be written opens its file; a value already stored needs none.
    if (!store().unsaved && settings()->contains(name) && settings()->value(name) == value) {
        return true;
    }
    if (!store().inMemory) restoreRemovedFile(*settings());
    settings()->setValue(name, value);
    // Once it can be written, every value held goes into the file.
    store().unsaved = store().inMemory || !settings()->isWritable();
    return !store().unsaved;
}

}  // namespace

void initSettings(std::string_view /*profilePath*/, std::string_view keyName) {
    store().keyName = keyName;
    initSettings();
}

void initSettings() {
    deinitSettings();
    store().unsaved = false;
    const QString application = fromLatin1(utilsFactory()->applicationName());
    // A file that is no settings file is not replaced either: the program starts as on the first
    // day, and keeps what is changed until it ends.
    store().inMemory = !userFilesAreReadable(application);
    store().settings = store().inMemory
                           ? std::make_unique<QSettings>(QString(), QSettings::IniFormat)
                           : std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                                         kOrganisation, application);
}

void deinitSettings() {
    store().settings.reset();
}

QSettings* settings() {
    if (!store().settings) initSettings();
    return store().settings.get();
}

QString settingsFileName() {
    const QString name = settings()->fileName();
    return store().inMemory ? userFile(fromLatin1(utilsFactory()->applicationName())) : name;
}

int getProfileInt(std::string_view section, std::string_view key, int defaultValue) {
    return settings()->value(fullKey(section, key), defaultValue).toInt();
}

int getProfileInt(std::string_view section, std::string_view key, int defaultValue, int least,
                  int most) {
    return std::clamp(getProfileInt(section, key, defaultValue), least, most);
}

bool getProfileBool(std::string_view section, std::string_view key, bool defaultValue) {
    return getProfileInt(section, key, defaultValue) != 0;
}

std::string getProfileString(std::string_view section, std::string_view key,
                             std::string_view defaultValue) {
    return toLatin1(toText(settings()->value(fullKey(section, key), fromLatin1(defaultValue))));
}

bool writeProfileInt(std::string_view section, std::string_view key, int value) {
    return write(section, key, value);
}

bool writeProfileBool(std::string_view section, std::string_view key, bool value) {
    return writeProfileInt(section, key, value);
}

bool writeProfileString(std::string_view section, std::string_view key, std::string_view value) {
    return write(section, key, fromLatin1(value));
}

std::string getProfileText(std::string_view section, std::string_view key) {
    return toText(settings()->value(fullKey(section, key))).toStdString();
}

bool writeProfileText(std::string_view section, std::string_view key, std::string_view text) {
    return write(
        section, key,
        QString::fromUtf8(text.empty() ? "" : text.data(), static_cast<qsizetype>(text.size())));
}

std::string getProfilePath(std::string_view section, std::string_view key,
                           std::string_view defaultValue) {
    return pathOf(toText(settings()->value(fullKey(section, key), fromLatin1(defaultValue))));
}

std::string getDatabasePath(const char* /*unused*/) {
    const QVariant topLevel =
        settings()->value(topLevelKey("database", "host"), kDefaultDataDirectory);
    // This key is usually set by hand, and may be relative: to the folder that the program starts
    // in, which it never leaves, as HOME is. The names of book files are joined to other folders.
    const std::string path =
        pathOf(toText(settings()->value(fullKey("database", "host"), topLevel)));
    if (path.empty() || path.front() == '/') return path;
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(path, error);
    return error ? path : absolute.lexically_normal().string();
}
