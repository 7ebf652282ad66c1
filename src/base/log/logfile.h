#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/files/filedescriptor.h"

/// A diagnostic log that appends texts to a file. It is off until it has a file name and the
/// settings hold a number other than 0 under its topic in the section "EnabledLogFiles".
///
/// The static functions address the program's log, number 0. Any other number names no log: the
/// answer is false, -1 or empty, and nothing changes.
class LogFile {
public:
    static constexpr char iniSection_[] = "EnabledLogFiles";

    static LogFile* logFile(int number = 0);

    static bool setLogFileName(std::string_view name, int number = 0);
    /// Enables the log whatever the settings say.
    static bool setLogFileNameWithoutIniCheck(std::string_view name, int number = 0);
    static std::string getLogFileName(int number = 0);

    static bool isEnabled(int number = 0);
    /// The choice is stored in the settings for the next run.
    static bool enable(bool on, int number = 0);

    /// Appends the formatted text and nothing else: the caller ends the line.
    [[gnu::format(printf, 1, 2)]] static bool log(const char* format, ...);
    [[gnu::format(printf, 2, 3)]] static bool log(int number, const char* format, ...);
    /// Appends the prefix, the local time and a line break.
    static bool logTime(std::string_view prefix);

    /// Holds the file open until `close`; otherwise every write opens and closes it.
    static bool open(int number = 0);
    /// These two always answer true.
    static bool close(int number = 0);
    static bool flush(int number = 0);

    static int getSize(int number = 0);
    static bool reset(int number = 0);

    /// A counter for the callers' use: 0 while the log is off, 1 when it has just been enabled.
    /// `getCnt` also stores it in the settings.
    static int getCnt(int number = 0);
    static bool incrementCnt(int number = 0);
    static bool resetCnt(int number = 0);

    LogFile() = default;
    /// An enabled log ends with a line that gives the number of messages and the time.
    virtual ~LogFile();

    /// The file name without its folder; none while there is no name.
    std::optional<std::string> iniTopic() const;
    /// Lets the settings decide whether the log is on. False for the empty name.
    bool setLogFileNameNow(std::string_view name);
    /// Sets the counter. False when there is no topic to store it under.
    bool enableNow(int counter);
    bool logNow(std::string_view text);
    /// In bytes; 0 while the log is off.
    int getSizeNow();
    /// Empties the file.
    bool resetNow();

private:
    bool isActive() const { return counter_ != 0 && !fileName_.empty(); }
    void start();
    /// The held file, or else the file opened into `temporary`.
    const FileDescriptor& file(FileDescriptor& temporary) const;

    std::string fileName_;
    int counter_ = 0;
    int textsWritten_ = 0;
    FileDescriptor held_;
};
