#pragma once

#include "bookdb/update/updateinfo.h"

/// An update that replaces the one before it as a whole.
class UpdateInfoNonIncremental final : public UpdateInfo {
public:
    explicit UpdateInfoNonIncremental(C_FileLineBuffer& lines);

    std::uint32_t getSmallestPhysicalEntrpt(std::uint32_t physicalEntryPoint) const override;

private:
    void readLine(std::string_view line) override;
    void moveText(std::uint32_t from, std::uint32_t to);
    void shortenChainsOfMoves();
};
