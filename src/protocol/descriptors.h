#pragma once

#include <memory>
#include <string_view>

#include "base/files/filedescriptor.h"
#include "objects/access/basefd.h"

/// An open list: `count` hits, of which `position` have been handed out.
struct LDBListFD : BaseFD {
    std::shared_ptr<C_result_list> resultList() const override { return results; }

    /// Takes the list, which may be null, and counts its hits.
    void setResults(std::shared_ptr<C_result_list> list);

    std::shared_ptr<C_result_list> results;
};

/// Where the new data of a stored object goes.
class DataWriter {
public:
    virtual ~DataWriter() = default;

    /// Appends a piece; false when it was not written whole.
    virtual bool write(std::string_view piece) = 0;

    /// Called once, by `close`. True when all the data is stored.
    virtual bool finish() = 0;
};

/// The open data of an object. It is read from `hit`, else from the file `path`, and written to
/// `writer`. A `count` of -1 means: up to the next entry.
struct LDBDataFD : BaseFD {
    const S_result* searchHit() const override { return hit.get(); }

    HitPtr hit;
    FileDescriptor file;
    std::unique_ptr<DataWriter> writer;

    /// The next entry has been reached.
    bool finished = false;
};
