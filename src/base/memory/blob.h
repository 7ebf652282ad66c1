#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

/// An owned block of bytes, such as a picture file. Copies have their own bytes.
class Blob {
public:
    Blob() = default;
    Blob(const unsigned char* data, unsigned size) { cloneData(data, size); }
    explicit Blob(std::string_view bytes) { cloneData(bytes); }
    Blob(const Blob&) = default;
    Blob(Blob&&) = default;
    Blob& operator=(const Blob&) = default;
    Blob& operator=(Blob&&) = default;
    virtual ~Blob() = default;

    /// Copies the bytes in. With no bytes to copy, the blob keeps what it held.
    void cloneData(const unsigned char* data, unsigned size);
    void cloneData(std::string_view bytes);

    /// Whether it holds data, be it that of an empty file.
    bool isValid() const { return bytes_.has_value(); }

    /// Null when not valid.
    const unsigned char* getDataPtr() const {
        return reinterpret_cast<const unsigned char*>(view().data());
    }
    unsigned getDataSize() const { return static_cast<unsigned>(view().size()); }
    std::string_view view() const { return bytes_ ? *bytes_ : std::string_view(); }

    /// An empty blob of the same class.
    virtual std::unique_ptr<Blob> newInstance() const;

    /// Holds the whole file. One that cannot be opened leaves the blob as it was; one that cannot
    /// be read leaves it empty.
    virtual bool load(const char* path);

private:
    std::optional<std::string> bytes_;
};
