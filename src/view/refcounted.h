#pragma once

#include <cstddef>
#include <utility>

/// Base of heap objects that count their holders. Hold them through `RefPtr`.
class RefCounted {
public:
    RefCounted() = default;
    RefCounted(const RefCounted&) {}
    RefCounted& operator=(const RefCounted&) { return *this; }
    virtual ~RefCounted() = default;

    void ref() const { ++refCount_; }

    /// Deletes the object when this was its last holder, or when it never had one.
    void unref() const;

    int refCount() const { return refCount_; }

private:
    mutable int refCount_ = 0;
};

/// Holds one reference to a `RefCounted` object, or nothing.
template <typename T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(std::nullptr_t) {}
    RefPtr(T* object) : object_(object) {
        if (object_) object_->ref();
    }
    RefPtr(const RefPtr& other) : RefPtr(other.object_) {}
    RefPtr(RefPtr&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
    template <typename Derived>
    RefPtr(const RefPtr<Derived>& other) : RefPtr(other.get()) {}

    ~RefPtr() {
        if (object_) object_->unref();
    }

    RefPtr& operator=(RefPtr other) noexcept {
        std::swap(object_, other.object_);
        return *this;
    }

    T* get() const { return object_; }
    T& operator*() const { return *object_; }
    T* operator->() const { return object_; }
    explicit operator bool() const { return object_ != nullptr; }

    friend bool operator==(const RefPtr& left, const RefPtr& right) {
        return left.object_ == right.object_;
    }
    friend bool operator==(const RefPtr& left, const T* right) { return left.object_ == right; }

private:
    T* object_ = nullptr;
};

template <typename T, typename... Arguments>
RefPtr<T> makeRef(Arguments&&... arguments) {
    return RefPtr<T>(new T(std::forward<Arguments>(arguments)...));
}
