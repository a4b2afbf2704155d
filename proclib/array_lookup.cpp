/*
 * Answers an element from the array row in which a searched value is found, the caller giving the
 * array by name. Control runs through named_array, a check of the return column against width, and
 * row_found, whose row 0 means a miss. On a miss, typed_empty receives the first row's element of
 * the return column. RetASCAN lets the caller limit the searched elements, while jArrayRet
 * searches the full extent of one column.
 */
#include "proclib/array_lookup.h"

#include "platform/runtime/error.h"
#include "platform/runtime/variables.h"
#include "proclib/arguments.h"
#include "proclib/typed_empty.h"

namespace proclib {

namespace {

// The array a variable of that name holds; raises 12 for no such variable
// and 232 for one that holds no array.
rt::ArrayRef named_array(const rt::Value& name) {
    const std::string text = text_or_empty(name);
    const rt::Value* v = rt::variables().find(text);
    if (!v) {
        rt::raise(rt::Fault(rt::kErrVariableNotFound, {}, text));
        return nullptr;
    }
    if (v->kind() != rt::Kind::Array || !v->as_array()) {
        rt::raise(rt::Fault(rt::kErrNotAnArray, {}, text));
        return nullptr;
    }
    return v->as_array();
}

size_t width(const rt::Array& a) {
    return a.two_dimensional() ? a.cols() : 1;
}

// The row of the first element in the column that equals the value, 0 when none.
size_t row_found(const rt::Array& a, const rt::Value& value, size_t start, size_t count,
                 size_t column, int64_t flags) {
    rt::Array::Scan how{.start = start, .count = count, .column = column};
    // Without 4 the mode keeps the default of Scan, so 2 alone changes nothing. Flags 7 give an
    // exact comparison that ignores case.
    if (flags & 4) how.mode = (flags & 2) ? rt::TextCompare::Exact : rt::TextCompare::Loose;
    how.ignore_case = (flags & 1) != 0;
    const size_t at = a.scan(value, how);
    return at == 0 ? 0 : a.row_of(at);
}

}  // namespace

rt::Value RetASCAN(const rt::Value& tcarrayname, const rt::Value& tvalue, const rt::Value& tnstart,
                   const rt::Value& tncount, const rt::Value& tncolumn, const rt::Value& tnflags,
                   const rt::Value& tnreturncolumn) {
    const rt::ArrayRef a = named_array(tcarrayname);
    if (!a) return rt::Value(false);
    const int64_t back = whole_or(tnreturncolumn, 0);
    if (back < 1 || size_t(back) > width(*a)) {
        rt::raise(rt::Fault(rt::kErrInvalidSubscript));
        return rt::Value(false);
    }
    // Start and count are raised to 1 and 0 before the casts, because a negative number would turn
    // into a huge size_t; a start of -5 searches from element 1.
    const size_t row =
        row_found(*a, tvalue, size_t(std::max<int64_t>(whole_or(tnstart, 1), 1)),
                  size_t(std::max<int64_t>(whole_or(tncount, 0), 0)),
                  size_t(std::max<int64_t>(whole_or(tncolumn, 0), 0)), whole_or(tnflags, 0) | 8);
    if (row == 0) return typed_empty(a->at(1, size_t(back)));
    return a->at(row, size_t(back));
}

rt::Value jArrayRet(const rt::Value& tcarrayname, const rt::Value& tvalue,
                    const rt::Value& tnsearchcolumn, const rt::Value& tnreturncolumn,
                    const rt::Value& tnflags) {
    const rt::ArrayRef a = named_array(tcarrayname);
    if (!a) return rt::Value(false);
    const int64_t search = whole_or(tnsearchcolumn, 0), back = whole_or(tnreturncolumn, 0);
    if (back < 1 || size_t(back) > width(*a)) return rt::Value("");
    size_t row = 0;
    // A scan column of 0 would mean any column, so a search column outside the array skips the
    // search and ends as a miss.
    if (search >= 1 && size_t(search) <= a->cols())
        row = row_found(*a, tvalue, 1, 0, size_t(search), whole_or(tnflags, 0) | 8);
    if (row == 0) return typed_empty(a->at(1, size_t(back)));
    return a->at(row, size_t(back));
}

}  // namespace proclib
