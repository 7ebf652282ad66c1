#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

#include "objects/access/basefd.h"
#include "objects/access/protptr.h"
#include "objects/core/objectlist.h"
#include "objects/core/resource.h"

/// Cuts "type://user@host:port/path#fragment" into type, bare host and path. A text without a type,
/// or "hgref:" without any slash, is just a path up to the first ';' and leaves `host` alone.
void splitURL(std::string_view url, RString& type, RString& host, RString& path);

/// How objects reach their stored state. Every operation fails unless a protocol overrides it.
class BaseProt : public Resource {
public:
    explicit BaseProt(std::string_view connectString);

    /// A protocol with the connect string of another one.
    explicit BaseProt(const BaseProt* other);

    // The connection

    virtual RString getProtType() const { return protType; }
    virtual RString getHost() const { return host; }
    virtual RString getHomePath() const { return homePath; }
    virtual RString getConnectStr() const { return connectStr; }
    virtual bool reconnect(std::string_view connectString, bool force);
    virtual bool changePassword(std::string_view oldPassword, std::string_view newPassword);

    /// The code is a message id, and the string that message. Not 0 after a failed connection.
    virtual void setErrorCode(std::uint32_t code);
    virtual int getErrorCode() const { return static_cast<int>(errorCode_); }
    virtual RString getErrorString() const { return errorString_; }

    // Ids

    /// The object's attribute record; empty when the id is unknown.
    virtual RString getObjectInfo(std::string_view id);

    /// Whether another station may have changed the object's record since it was read, so that a
    /// cached copy has to read it again.
    virtual bool mayChangeElsewhere(const ObjectPtr& object);

    /// Whether this protocol serves the id.
    virtual bool useConnection(std::string_view id);
    virtual bool isHyperRoot(std::string_view id);

    // Data and lists

    /// Null when the object cannot be opened in that mode. Give the descriptor back to `close`.
    virtual std::unique_ptr<BaseFD> open(const ObjectPtr& object, OpenMode mode,
                                         std::string_view argument);

    /// Completes a write; false when that fails. Null is allowed.
    virtual bool close(std::unique_ptr<BaseFD> descriptor);

    /// Reads on at `readOffset`. The number of bytes, 0 at the end, negative on failure.
    virtual long getData(BaseFD& descriptor, std::span<char> buffer);

    /// The number of bytes written, or -1.
    virtual long putData(BaseFD& descriptor, std::string_view data);

    /// Appends up to `maximum` further objects, or all when that is negative, and advances
    /// `position`, also past objects that cannot be built. False when there is nothing to read
    /// from.
    virtual bool getList(BaseFD& descriptor, long maximum, ObjectList& list);
    virtual int putList(BaseFD& descriptor, const ObjectList& list);

    // Changes; true on success

    virtual bool insert(const ObjectPtr& object, const ObjectPtr& parent);
    virtual bool erase(const ObjectPtr& object);
    virtual bool moveTo(const ObjectPtr& object, const ObjectPtr& from, const ObjectPtr& to);
    virtual bool copyTo(const ObjectPtr& object, const ObjectPtr& to);
    virtual bool unlinkFrom(const ObjectPtr& object, const ObjectPtr& parent);
    virtual bool lock(const ObjectPtr& object);
    virtual bool unlock(const ObjectPtr& object);

    /// Replaces the attribute `name` by the whole line `line`.
    virtual bool modifyObjAttribute(const ObjectPtr& object, std::string_view name,
                                    std::string_view line);
    virtual bool changeObject(const ObjectPtr& object, std::string_view record);

protected:
    RString protType;
    RString host;
    RString homePath;
    RString connectStr;

private:
    std::uint32_t errorCode_ = 0;
    RString errorString_;
};
