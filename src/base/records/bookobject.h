#pragma once

#include <functional>
#include <string>
#include <utility>

#include "base/memory/blob.h"
#include "base/strings/textref.h"

/// One installed book, as the user interface shows it.
class BookObject {
public:
    BookObject() = default;
    BookObject(int id, TextRef name) : id_(id), name_(name) {}

    /// The id in the book registry.
    int getBookID() const { return id_; }
    void setBookID(int id) { id_ = id; }

    /// The short name, which the book's files carry.
    const std::string& getBookName() const { return name_; }
    void setBookName(TextRef name) { name_ = name; }

    const std::string& getBookTitle() const { return title_; }
    void setBookTitle(TextRef title) { title_ = title; }

    const std::string& getCopyright() const { return copyright_; }
    void setCopyright(TextRef copyright) { copyright_ = copyright; }

    const std::string& getPublisherUrl() const { return publisherUrl_; }
    void setPublisherUrl(TextRef url) { publisherUrl_ = url; }

    const std::string& getUpdateUrl() const { return updateUrl_; }
    void setUpdateUrl(TextRef url) { updateUrl_ = url; }

    /// Whether the book belongs to a shared network installation.
    bool getIsNetworkBook() const { return isNetworkBook_; }
    void setIsNetworkBook(bool isNetworkBook) { isNetworkBook_ = isNetworkBook; }

    /// The bytes of picture files. Setting no bytes leaves a logo as it was.
    const Blob& getBookLogo() const {
        readLogos();
        return bookLogo_;
    }
    void setBookLogo(const unsigned char* data, unsigned size) {
        readLogos();
        bookLogo_.cloneData(data, size);
    }
    const Blob& getPublisherLogo() const {
        readLogos();
        return publisherLogo_;
    }
    void setPublisherLogo(const unsigned char* data, unsigned size) {
        readLogos();
        publisherLogo_.cloneData(data, size);
    }

    /// The bytes of the book's logo and of its publisher's, empty for one that is missing.
    using Logos = std::pair<std::string, std::string>;
    /// Has the logos read when one is first asked for or set, as few callers ever want them.
    void readLogosLater(std::function<Logos()> read) { readLogos_ = std::move(read); }

    /// Colour numbers, as the book description gives them.
    int getTitleTextColor() const { return titleTextColor_; }
    void setTitleTextColor(int color) { titleTextColor_ = color; }
    int getBackgroundColor() const { return backgroundColor_; }
    void setBackgroundColor(int color) { backgroundColor_ = color; }

private:
    void readLogos() const {
        if (!readLogos_) return;
        const Logos logos = std::exchange(readLogos_, nullptr)();
        bookLogo_.cloneData(logos.first);
        publisherLogo_.cloneData(logos.second);
    }

    int id_ = 0;
    std::string name_;
    std::string title_;
    std::string copyright_;
    std::string publisherUrl_;
    std::string updateUrl_;
    bool isNetworkBook_ = false;
    mutable std::function<Logos()> readLogos_;
    mutable Blob bookLogo_;
    mutable Blob publisherLogo_;
    int titleTextColor_ = 0x000000;
    int backgroundColor_ = 0xFFFFFF;
};
