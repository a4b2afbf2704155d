// Deleting a column copies the kept elements forward in one pass over the
// array, as the element-by-element deletions of the column would leave them.
#include "proclib/array_shape.h"

#include "platform/runtime/error.h"
#include "platform/runtime/object.h"
#include "proclib/arguments.h"

namespace proclib {

namespace {

// The kind can be Array while no array is attached, so both are tested; as_array() is dereferenced
// below only after this holds.
bool holds_array(const rt::Value& v) {
    return v.kind() == rt::Kind::Array && v.as_array() != nullptr;
}

}  // namespace

bool jADelCol(const rt::Value& tasource, const rt::Value& tntargetcolumn) {
    if (!holds_array(tasource)) {
        rt::raise(rt::Fault(rt::kErrNotAnArray, {}, "taSource"));
        return false;
    }
    if (!is_number(tntargetcolumn)) {
        rt::raise(rt::Fault(rt::kErrInvalidArgument, {}, "tnTargetColumn"));
        return false;
    }
    rt::Array& a = *tasource.as_array();
    const size_t rows = a.rows(), cols = a.cols();
    const double column = tntargetcolumn.as_number();
    // Tested on the number as passed, before the cast drops a fraction: 2.7 deletes column 2,
    // while 3.5 in an array of 3 columns is refused.
    if (cols < 2 || column < 1 || column > double(cols)) {
        rt::raise(rt::Fault(rt::kErrInvalidSubscript));
        return false;
    }
    const size_t gone = size_t(column);
    rt::Array kept(rows, cols - 1);
    // The target index advances only past a kept column: with 4 columns and gone at 2, columns 1,
    // 3 and 4 land in 1, 2 and 3.
    for (size_t r = 1; r <= rows; ++r)
        for (size_t c = 1, to = 1; c <= cols; ++c)
            if (c != gone) kept.at(r, to++) = std::move(a.at(r, c));
    // The kept elements were moved out of a, so it must take them back here; a refers to the array
    // inside tasource, which therefore shows the deletion.
    a = std::move(kept);
    return true;
}

bool jIsArray(const rt::Value& tvvalue, const rt::Value& tcproperty) {
    const std::string property = text_or_empty(tcproperty);
    if (property.empty()) return holds_array(tvvalue);
    rt::ObjectRef object;
    if (tvvalue.kind() == rt::Kind::Object) {
        object = tvvalue.as_object();
    } else if (holds_array(tvvalue) && tvvalue.as_array()->count() > 0) {
        // The count test before this keeps an empty array from being asked for its first element.
        const rt::Value& first = tvvalue.as_array()->at(1);
        if (first.kind() == rt::Kind::Object) object = first.as_object();
    }
    return object && object->has_property(property) && holds_array(object->get_property(property));
}

}  // namespace proclib
