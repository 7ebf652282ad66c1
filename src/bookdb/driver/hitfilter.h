#pragma once

#include <cstdint>

#include "storage/index/keydata.h"

class C_LexDescription;
class MediaIndex;
class UpdateInfo;

/// Decides which index records of the current book become hits, and for which entry. Editions
/// without the QR7MX database features only follow the book's update.
class HitFilter {
public:
    HitFilter(C_LexDescription& registry, bool mediaSearch);

    /// May change the record's entry point, and mark it as a hit in a media text.
    bool checkIfReallyInsert(S_key_data& record, bool isFromUpdate) const {
        return media_ ? check(record, isFromUpdate) : !updates_ || followUpdate(record);
    }

private:
    bool check(S_key_data& record, bool isFromUpdate) const;
    bool followUpdate(S_key_data& record) const;
    bool isShown(std::uint32_t entryPoint) const;

    int bookId_;
    const UpdateInfo* updates_;
    bool mediaSearch_;
    bool isFullText_;
    /// Null without the QR7MX database features.
    const MediaIndex* media_ = nullptr;
};
