#pragma once

#include "base/hooks/databasefactory.h"

/// Whether the running edition has the QR7MX database features. This one does not.
inline bool isMultimediaEdition() {
    return databaseFactory()->supportQR7MXDatabaseFeatures();
}
