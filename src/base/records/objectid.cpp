/*
 * Converts object ids to and from their text forms.
 */
#include "base/records/objectid.h"

#include <istream>
#include <ostream>

#include "base/util/numbers.h"

RString ObjectID::IDString() const {
    return hexId(id_);
}

std::uint32_t ObjectID::parse(TextRef text) {
    return leadingInt(text, text.starts_with("0x") ? 16 : 10);
}

std::ostream& operator<<(std::ostream& stream, const ObjectID& id) {
    return stream << id.IDString();
}

std::istream& operator>>(std::istream& stream, ObjectID& id) {
    // With no base set, the stream goes by the prefix: "0x10" gives 16, but "010" is octal and
    // gives 8.
    stream.unsetf(std::ios::basefield);
    // Wide enough for both -1 and 0xFFFFFFFF, which become the same id.
    std::int64_t number = 0;
    if (stream >> number) id = number;
    return stream;
}
