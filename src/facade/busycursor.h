#pragma once

#include "base/hooks/databasefactory.h"

/// Has the edition show that the program is busy, for as long as it lives.
class BusyCursor {
public:
    BusyCursor() { databaseFactory()->beginBusyCursor(); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
    ~BusyCursor() { databaseFactory()->endBusyCursor(); }
};
