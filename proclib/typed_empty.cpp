/*
 * Builds a new empty value from the kind of the given one, leaving its content unread, so a null
 * still yields the empty value of its type.
 */
#include "proclib/typed_empty.h"

namespace proclib {

rt::Value typed_empty(const rt::Value& like) {
    switch (like.kind()) {
        case rt::Kind::Number:
            // Decimals are read only from a number that is not null; a null one passes -1.
            return rt::Value(0.0, like.is_null() ? -1 : like.decimals());
        case rt::Kind::Integer:
            return rt::Value(0);
        case rt::Kind::Currency:
            return rt::Value(rt::Currency{});
        case rt::Kind::Logical:
            return rt::Value(false);
        case rt::Kind::Date:
            return rt::Value(rt::Date());
        case rt::Kind::DateTime:
            return rt::Value(rt::DateTime());
        case rt::Kind::Binary:
            return rt::Value(rt::Binary{});
        default:
            return rt::Value("");
    }
}

}  // namespace proclib
