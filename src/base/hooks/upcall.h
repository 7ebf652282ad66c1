#pragma once

#include <utility>

/// The base of an interface through which a lower tier calls a higher one. The interface's own
/// operations say what happens while nothing is installed, so a caller never has to check.
template <class Interface>
class Upcall {
public:
    Upcall(const Upcall&) = delete;
    Upcall& operator=(const Upcall&) = delete;

    static Interface& current() {
        // Never destroyed, so that it still serves the destructors of static objects.
        static Interface* const fallback = new Interface;
        return installed_ ? *static_cast<Interface*>(installed_) : *fallback;
    }

    /// Makes `implementation`, which stays the caller's, the current one, and answers the one it
    /// replaces. Either may be null.
    static Interface* install(Interface* implementation) {
        return static_cast<Interface*>(std::exchange(installed_, implementation));
    }

protected:
    Upcall() = default;

    /// An implementation that dies while installed takes itself out.
    virtual ~Upcall() {
        if (installed_ == this) installed_ = nullptr;
    }

private:
    static inline Upcall* installed_ = nullptr;
};
