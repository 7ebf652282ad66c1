#pragma once

#include <cstdint>
#include <string>
#include <string_view>

/// One line of a medium's install description (docs/formats/install-description.md).
class InstallCommand {
public:
    /// The letter that the line begins with.
    enum class CommandType : char {
        None = 0,
        StatusText = 'T',
        NewDisk = 'D',
        File = 'F',
        LimitedFile = 'M',
        AppendedFile = 'A',
        Size = 'S',
        CorrectPath = 'C',
        Register = 'L',
        NetworkInstall = 'N',
        DifferentPath = 'P',
        FinishMessage = 'Q',
        Jump = 'J',
        Version = 'V',
        Remark = 'r',
    };

    explicit InstallCommand(std::string_view line) { initWithInfoString(line); }

    CommandType type() const { return type_; }
    /// A file's option number, a placeholder's number, or a book's id.
    int number() const { return number_; }
    /// As declared; only an "M" line is held to it.
    std::int64_t size() const { return size_; }
    /// A file name or a Latin-1 text.
    const std::string& text() const { return text_; }

    bool copiesFile() const;

    /// False for a name that leads out of its folder, a size that no file can have, and an id that
    /// the book list does not take for a book.
    bool isAcceptable() const;

private:
    void initWithInfoString(std::string_view line);
    void generalCommand(std::string_view text, CommandType type);
    void fileCommand(std::string_view argument, CommandType type);
    void correctPathCommand(std::string_view argument);
    void jumpCommand(std::string_view argument);
    void allLDCommand(std::string_view argument);

    CommandType type_ = CommandType::None;
    int number_ = 0;
    std::int64_t size_ = 0;
    std::string text_;
};
