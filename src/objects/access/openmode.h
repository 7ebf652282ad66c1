#pragma once

/// What `BaseProt::open` prepares.
enum class OpenMode {
    READ_DATA = 0,
    /// The argument is the size of the data, as `hexId` writes it.
    WRITE_DATA = 1,
    CHILDREN = 2,
    PARENTS = 3,
    /// A document's own anchors.
    DESTINATIONS_FOR_SOURCE = 4,
    /// The objects that link to the object.
    SOURCES_FOR_DESTINATION = 5,
    /// The argument is the query.
    KEY_QUERY = 6,
};
