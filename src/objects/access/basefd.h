#pragma once

#include <memory>

#include "base/strings/rstring.h"
#include "objects/access/openmode.h"
#include "objects/core/objectptr.h"

class C_result_list;

/// An object that a protocol has opened. Protocols derive their own descriptors from it.
struct BaseFD {
    virtual ~BaseFD() = default;

    /// The hits behind a list, which a collection goes on sharing as its found list.
    virtual std::shared_ptr<C_result_list> resultList() const { return nullptr; }

    /// The entry whose data is read; null when the data is in a file.
    virtual const S_result* searchHit() const { return nullptr; }

    OpenMode openMode = OpenMode::READ_DATA;

    /// Bytes of data read so far; -1 before the first read.
    int readOffset = -1;

    /// Items of a list delivered so far.
    int position = 0;

    /// All items of a list, or all bytes of the data; -1 while unknown.
    int count = -1;

    ObjectPtr object;

    /// The file that holds the data, if one does.
    RString path;
};
