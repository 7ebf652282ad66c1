#pragma once

/// Base of what is shared by counting: objects and protocols. A new resource is held by nobody. It
/// must live on the heap, and is normally given to a handle at once.
class Resource {
public:
    Resource() = default;
    Resource(const Resource&) = delete;
    Resource& operator=(const Resource&) = delete;
    virtual ~Resource() = default;

    const Resource* ref() const;

    /// Destroys the resource when no holder is left, so also when it never had one.
    void unref() const;

    /// The same; nothing for null.
    static void ref(const Resource* resource);
    static void unref(const Resource* resource);

    int holderCount() const { return count_; }

private:
    mutable int count_ = 0;
};
