#include "objects/access/baseprot.h"

#include <algorithm>

#include "base/messages/resstring.h"

namespace {

std::string_view before(std::string_view text, char delimiter) {
    return text.substr(0, text.find(delimiter));
}

/// The whole text when the delimiter is not in it.
std::string_view behind(std::string_view text, char delimiter) {
    const std::size_t position = text.find(delimiter);
    return position == text.npos ? text : text.substr(position + 1);
}

}  // namespace

void splitURL(std::string_view url, RString& type, RString& host, RString& path) {
    constexpr std::string_view kAfterType = "://";

    type = url.find(':') == url.npos ? std::string_view() : before(url, ':');
    if (type.empty() || (type == "hgref" && url.find('/') == url.npos)) {
        path = before(behind(url, ':'), ';');
        return;
    }

    url.remove_prefix(std::min(url.size(), type.size() + kAfterType.size()));
    const std::string_view authority = before(url, '/');
    host = before(behind(authority, '@'), ':');
    path = before(url.substr(authority.size()), '#');
}

BaseProt::BaseProt(std::string_view connectString) : connectStr(connectString) {
    splitURL(connectStr, protType, host, homePath);
}

BaseProt::BaseProt(const BaseProt* other) : BaseProt(other->getConnectStr()) {}

void BaseProt::setErrorCode(std::uint32_t code) {
    errorCode_ = code;
    errorString_ = ResString(code).getString();
}

bool BaseProt::isHyperRoot(std::string_view id) {
    return id == "0x00000000" || id == "hyperroot";
}

bool BaseProt::close(std::unique_ptr<BaseFD>) {
    return true;
}

bool BaseProt::reconnect(std::string_view, bool) {
    return false;
}

bool BaseProt::changePassword(std::string_view, std::string_view) {
    return false;
}

RString BaseProt::getObjectInfo(std::string_view) {
    return {};
}

bool BaseProt::mayChangeElsewhere(const ObjectPtr&) {
    return false;
}

bool BaseProt::useConnection(std::string_view) {
    return false;
}

std::unique_ptr<BaseFD> BaseProt::open(const ObjectPtr&, OpenMode, std::string_view) {
    return nullptr;
}

long BaseProt::getData(BaseFD&, std::span<char>) {
    return -1;
}

long BaseProt::putData(BaseFD&, std::string_view) {
    return -1;
}

bool BaseProt::getList(BaseFD&, long, ObjectList&) {
    return false;
}

int BaseProt::putList(BaseFD&, const ObjectList&) {
    return 0;
}

bool BaseProt::insert(const ObjectPtr&, const ObjectPtr&) {
    return false;
}

bool BaseProt::erase(const ObjectPtr&) {
    return false;
}

bool BaseProt::moveTo(const ObjectPtr&, const ObjectPtr&, const ObjectPtr&) {
    return false;
}

bool BaseProt::copyTo(const ObjectPtr&, const ObjectPtr&) {
    return false;
}

bool BaseProt::unlinkFrom(const ObjectPtr&, const ObjectPtr&) {
    return false;
}

bool BaseProt::lock(const ObjectPtr&) {
    return false;
}

bool BaseProt::unlock(const ObjectPtr&) {
    return false;
}

bool BaseProt::modifyObjAttribute(const ObjectPtr&, std::string_view, std::string_view) {
    return false;
}

bool BaseProt::changeObject(const ObjectPtr&, std::string_view) {
    return false;
}
