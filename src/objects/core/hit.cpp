#include "objects/core/hit.h"

S_result::S_result() : S_result(-1, -1, 0xffffffff) {}

S_result::S_result(std::int32_t dataType, std::int32_t bookId, std::uint32_t entryPoint)
    : S_key_data{} {
    flags = dataType;
    info = bookId;
    value = entryPoint;
}

S_result& S_result::operator=(const S_result& other) {
    S_key_data::operator=(other);
    title = other.title;
    return *this;
}

void S_result::unref(S_result* hit) {
    if (hit && hit->count-- == 0) delete hit;
}

HitPtr HitPtr::make(const S_result& hit) {
    HitPtr handle;
    handle.hit_ = new S_result(hit);
    return handle;
}

HitPtr HitPtr::share(S_result* hit) {
    HitPtr handle;
    handle.hit_ = hit;
    if (hit) ++hit->count;
    return handle;
}
