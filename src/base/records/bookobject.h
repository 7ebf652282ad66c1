#pragma once

#include <string>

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
    const Blob& getBookLogo() const { return bookLogo_; }
    void setBookLogo(const unsigned char* data, unsigned size) { bookLogo_.cloneData(data, size); }
    const Blob& getPublisherLogo() const { return publisherLogo_; }
    void setPublisherLogo(const unsigned char* data, unsigned size) {
        publisherLogo_.cloneData(data, size);
    }

    /// Colour numbers, as the book description gives them.
    int getTitleTextColor() const { return titleTextColor_; }
    void setTitleTextColor(int color) { titleTextColor_ = color; }
    int getBackgroundColor() const { return backgroundColor_; }
    void setBackgroundColor(int color) { backgroundColor_ = color; }

private:
    int id_ = 0;
    std::string name_;
    std::string title_;
    std::string copyright_;
    std::string publisherUrl_;
    std::string updateUrl_;
    bool isNetworkBook_ = false;
    Blob bookLogo_;
    Blob publisherLogo_;
    int titleTextColor_ = 0x000000;
    int backgroundColor_ = 0xFFFFFF;
};
