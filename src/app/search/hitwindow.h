#pragma once

#include <memory>

#include "objects/core/objectptr.h"

/// The lines of a query's hits that are in view, and the way to move them. An ordinary result is
/// all there; the alphabetical list holds nothing but these lines, and can only estimate its place.
class HitWindow {
public:
    /// As a scroll bar wants it.
    struct Place {
        int position = 0;
        int maximum = 0;
        int page = 1;
    };

    /// Without lines unless `query` is one.  An alphabetical list must have been made for `height`.
    static std::unique_ptr<HitWindow> of(const ObjectPtr& query, int height);

    virtual ~HitWindow() = default;

    /// Counted from 0 at the top. The empty handle where there is no hit.
    virtual ObjectPtr at(int line) const = 0;
    virtual int count() const = 0;
    virtual Place place() const = 0;

    /// Answers how far it has moved, which is less at either end of the list.
    virtual int moveBy(int lines) = 0;
    virtual void moveTo(int position) = 0;
    virtual void moveToEnd() = 0;
    virtual void setHeight(int height) = 0;
};
