#pragma once

/// Keeps the edition's factory alive: the first holder creates it, the last one deletes it. The
/// edition defines the two operations.
class FactoryIncluder {
public:
    FactoryIncluder();
    ~FactoryIncluder();
    FactoryIncluder(const FactoryIncluder&) = delete;
    FactoryIncluder& operator=(const FactoryIncluder&) = delete;

private:
    static int refCount_;
};

/// Every hook header brings this holder along. So whoever can ask a hook also links the edition,
/// and the factory is built before, and destroyed after, that source file's static objects.
inline const FactoryIncluder factoryIncluder;
