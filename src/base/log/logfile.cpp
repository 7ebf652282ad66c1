/*
 * Runs one program-wide log whose static functions look the log up by number and pass the work to
 * its members. Naming the log consults the settings and, if they allow it, writes an opening line;
 * each text then goes through `logNow`. `counter_` is both the callers' counter and the switch,
 * with 0 meaning off.
 */
#include "base/log/logfile.h"

#include <algorithm>
#include <climits>
#include <ctime>

#include "base/strings/printf.h"
#include "config/settings/profile.h"

namespace {

using Mode = FileDescriptor::Mode;

/// Ends in a line break.
std::string localTime() {
    // `ctime_r` writes 24 characters, a line break and the final null: 26 bytes.
    constexpr int kCtimeSize = 26;
    char text[kCtimeSize];
    const std::time_t now = std::time(nullptr);
    return ctime_r(&now, text) ? text : "\n";
}

bool logTo(int number, const char* format, std::va_list arguments) {
    // The check comes first because `logFile` answers null for any number but 0. It also spares
    // the formatting while the log is off.
    return LogFile::isEnabled(number) &&
           LogFile::logFile(number)->logNow(formattedList(format, arguments));
}

}  // namespace

LogFile* LogFile::logFile(int number) {
    // Built on first use and destroyed at program exit, which is when the closing line is written.
    static LogFile theLog;
    return number == 0 ? &theLog : nullptr;
}

bool LogFile::setLogFileName(std::string_view name, int number) {
    LogFile* log = logFile(number);
    return log && log->setLogFileNameNow(name);
}

bool LogFile::setLogFileNameWithoutIniCheck(std::string_view name, int number) {
    LogFile* log = logFile(number);
    if (!log) return false;
    log->fileName_ = name;
    log->start();
    return true;
}

std::string LogFile::getLogFileName(int number) {
    const LogFile* log = logFile(number);
    return log ? log->fileName_ : std::string();
}

bool LogFile::isEnabled(int number) {
    const LogFile* log = logFile(number);
    return log && log->counter_ != 0;
}

bool LogFile::enable(bool on, int number) {
    LogFile* log = logFile(number);
    if (log) log->enableNow(on ? 1 : 0);
    return log != nullptr;
}

bool LogFile::log(const char* format, ...) {
    std::va_list arguments;
    va_start(arguments, format);
    const bool written = logTo(0, format, arguments);
    va_end(arguments);
    return written;
}

bool LogFile::log(int number, const char* format, ...) {
    std::va_list arguments;
    va_start(arguments, format);
    const bool written = logTo(number, format, arguments);
    va_end(arguments);
    return written;
}

bool LogFile::logTime(std::string_view prefix) {
    return logFile()->logNow(std::string(prefix) + localTime());
}

bool LogFile::open(int number) {
    if (!isEnabled(number)) return false;
    LogFile& log = *logFile(number);
    log.held_ = FileDescriptor::open(log.fileName_, Mode::Append);
    return log.held_.isOpen();
}

bool LogFile::close(int number) {
    if (LogFile* log = logFile(number)) log->held_.close();
    return true;
}

bool LogFile::flush(int) {
    return true;  // Texts are not buffered.
}

int LogFile::getSize(int number) {
    LogFile* log = logFile(number);
    return log ? log->getSizeNow() : -1;
}

bool LogFile::reset(int number) {
    LogFile* log = logFile(number);
    return log && log->resetNow();
}

int LogFile::getCnt(int number) {
    LogFile* log = logFile(number);
    if (!log) return -1;
    // Increments stay in memory until this call stores them. While the log is off nothing is
    // written, so the stored setting is left alone.
    if (log->counter_ != 0) log->enableNow(log->counter_);
    return log->counter_;
}

bool LogFile::incrementCnt(int number) {
    // Only a log that is on may count, since raising 0 to 1 would switch it on.
    if (isEnabled(number)) ++logFile(number)->counter_;
    return logFile(number) != nullptr;
}

bool LogFile::resetCnt(int number) {
    if (isEnabled(number)) logFile(number)->counter_ = 1;
    return logFile(number) != nullptr;
}

// With the opening line and three messages written, `textsWritten_` is 4 and the closing line
// gives 3.
LogFile::~LogFile() {
    // The opening line is not a message.
    if (isActive()) logNow("-\t" + std::to_string(textsWritten_ - 1) + ' ' + localTime());
}

std::optional<std::string> LogFile::iniTopic() const {
    if (fileName_.empty()) return std::nullopt;
    // The first kind of delimiter found decides, even if another follows it: "logs/a:b.log" gives
    // "a:b.log".
    for (const char delimiter : {'/', '\\', ':'}) {
        const auto position = fileName_.rfind(delimiter);
        if (position != std::string::npos) return fileName_.substr(position + 1);
    }
    return fileName_;
}

bool LogFile::setLogFileNameNow(std::string_view name) {
    fileName_ = name;
    const auto topic = iniTopic();
    if (!topic) return false;

    // Off first, so that a log enabled under its former name does not stay on when the settings
    // hold nothing for the new topic.
    counter_ = 0;
    if (getProfileInt(iniSection_, *topic, 0) != 0) start();
    return true;
}

bool LogFile::enableNow(int counter) {
    counter_ = counter;
    const auto topic = iniTopic();
    if (topic) writeProfileInt(iniSection_, *topic, counter);
    return topic.has_value();
}

bool LogFile::logNow(std::string_view text) {
    FileDescriptor temporary;
    if (!isActive() || !file(temporary).write(text)) return false;
    ++textsWritten_;
    return true;
}

int LogFile::getSizeNow() {
    if (!isActive()) return 0;
    FileDescriptor temporary;
    // A negative size becomes 0, and one too large for an `int` becomes `INT_MAX`.
    return static_cast<int>(std::clamp<std::int64_t>(file(temporary).size(), 0, INT_MAX));
}

bool LogFile::resetNow() {
    if (!isActive()) return false;
    // Noted before closing, so that a log held open is held again after emptying. If emptying
    // fails it stays closed, and later writes open the file each time.
    const bool wasHeld = held_.isOpen();
    held_.close();

    FileDescriptor emptied = FileDescriptor::open(fileName_, Mode::Append);
    if (!emptied.resize(0)) return false;
    if (wasHeld) held_ = std::move(emptied);
    return true;
}

void LogFile::start() {
    // Must precede `logNow`, which refuses to write while the counter is 0.
    counter_ = 1;
    logNow("+\t" + localTime());
}

const FileDescriptor& LogFile::file(FileDescriptor& temporary) const {
    if (held_) return held_;
    // The caller owns `temporary`, so the returned reference outlives this function.
    temporary = FileDescriptor::open(fileName_, Mode::Append);
    return temporary;
}
