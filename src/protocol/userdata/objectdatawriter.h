#pragma once

#include <memory>
#include <string>
#include <vector>

#include "bookdb/userbook/writehandle.h"
#include "protocol/descriptors.h"
#include "protocol/userdata/fulltextkeys.h"
#include "protocol/userdata/recordlines.h"

/// Replaces the data of a stored document. The new data goes into room of its own, and the record
/// turns to it only when it is complete; until then, and after any failure, the old data holds.
class ObjectDataWriter final : public DataWriter {
public:
    /// Null when the id is not that of a live stored object, or there is no room.
    static std::unique_ptr<ObjectDataWriter> open(std::string_view id, UserDataKind kind,
                                                  std::uint32_t length);
    ~ObjectDataWriter() override;

    bool write(std::string_view piece) override;
    bool finish() override;

    /// To be indexed once the data is stored.
    void addWords(const std::vector<FulltextKey>& words);

    int bookId() const { return static_cast<int>(handle_->key.info); }

private:
    ObjectDataWriter(std::string_view id, std::unique_ptr<WriteHandle> handle,
                     std::uint32_t length);

    std::string id_;
    std::unique_ptr<WriteHandle> handle_;
    /// Where the room starts in the file.
    std::int64_t offset_;
    DataRange data_;
    std::vector<FulltextKey> words_;
    bool inUse_ = false;
};
