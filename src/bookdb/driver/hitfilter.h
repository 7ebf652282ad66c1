#pragma once

#include <cstdint>

#include "storage/index/keydata.h"

class C_LexDescription;
class MediaIndex;
class UpdateInfo;

/// Decides which index records of the current book become hits, and for which entry. Only editions
/// with the QR7MX database features filter anything.
class HitFilter {
public:
    HitFilter(C_LexDescription& registry, bool mediaSearch);

    /// May change the record's entry point, and mark it as a hit in a media text.
    bool checkIfReallyInsert(S_key_data& record, bool isFromUpdate) const {
        return !media_ || check(record, isFromUpdate);
    }

private:
    bool check(S_key_data& record, bool isFromUpdate) const;
    bool isShown(std::uint32_t entryPoint) const;

    int bookId_;
    const UpdateInfo* updates_;
    bool mediaSearch_;
    /// Null in an edition that does not filter.
    const MediaIndex* media_ = nullptr;
};
