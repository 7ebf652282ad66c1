#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/strings/textref.h"

/// Translates between a book's entry points and the SGML ids of its source markup.
class EntryInfos {
public:
    virtual ~EntryInfos() = default;

    /// After a failure nothing is found.
    virtual bool initialize(const std::string& fileName) = 0;

    /// 0 for an unknown id.
    virtual std::uint32_t entryPointForSgmlId(TextRef id) const = 0;

    /// The empty text for an unknown entry point. Valid until the next `initialize`.
    virtual const char* sgmlIdForEntryPoint(std::uint32_t entryPoint) const = 0;
};

/// Holds an entry-point table (docs/formats/entry-points.md) in memory.
class BinaryEntryInfos : public EntryInfos {
public:
    bool initialize(const std::string& fileName) override;
    std::uint32_t entryPointForSgmlId(TextRef id) const override;
    const char* sgmlIdForEntryPoint(std::uint32_t entryPoint) const override;

private:
    struct Entry {
        std::uint32_t entryPoint;
        std::uint32_t idOffset;
    };

    bool readEntries();
    const char* idOf(const Entry& entry) const { return file_.c_str() + entry.idOffset; }

    std::string file_;
    std::vector<Entry> byEntryPoint_;
    std::vector<Entry> byId_;
};
