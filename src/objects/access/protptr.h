#pragma once

#include <utility>

class BaseProt;

/// The counted handle of a protocol, which lives for as long as one holds it. May be null.
class ProtPtr {
public:
    ProtPtr() = default;
    ProtPtr(BaseProt* protocol);
    ProtPtr(const ProtPtr& other) : ProtPtr(other.protocol_) {}
    ProtPtr(ProtPtr&& other) noexcept : protocol_(std::exchange(other.protocol_, nullptr)) {}
    ProtPtr& operator=(ProtPtr other) noexcept {
        std::swap(protocol_, other.protocol_);
        return *this;
    }
    ~ProtPtr();

    BaseProt* get() const { return protocol_; }
    BaseProt* operator->() const { return protocol_; }
    BaseProt& operator*() const { return *protocol_; }
    explicit operator bool() const { return protocol_ != nullptr; }

private:
    BaseProt* protocol_ = nullptr;
};
