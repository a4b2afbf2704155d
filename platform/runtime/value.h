// Value: what a variable, a property or a field of the application language holds.
//
// Kinds and their type letters: logical L, number N (a double with the decimals
// it displays), integer I, currency Y (int64 ten-thousandths), text C (UTF-8,
// one character per code point), binary Q (raw bytes, never re-encoded), date D,
// date-time T, object O, array (held by reference, as array properties are).
// Null is a flag on top of a kind: .NULL. itself is an untyped null (letter X
// for VARTYPE), a null read from a typed field keeps that field's kind. A null
// is never empty. Comparison of texts is loose (the left begins with the right,
// an empty right matches everything) unless exact is asked or the exact setting
// is on; numbers compare across N, I, Y; dates compare against date-times as
// midnight.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/runtime/date.h"

namespace rt {

class Object;
class Array;
using ObjectRef = std::shared_ptr<Object>;
using ArrayRef = std::shared_ptr<Array>;

enum class Kind {
    Null,
    Logical,
    Number,
    Integer,
    Currency,
    Text,
    Binary,
    Date,
    DateTime,
    Object,
    Array
};

struct Currency {
    int64_t ten_thousandths = 0;
    auto operator<=>(const Currency&) const = default;
};

// Raw bytes: header fields, codec output, encrypted or packed data.
struct Binary {
    std::string bytes;
    auto operator<=>(const Binary&) const = default;
};

class Value {
public:
    Value() = default;                          // untyped .NULL.
    static Value null(Kind kind = Kind::Null);  // a typed null
    Value(bool b);
    Value(double n, int decimals = -1);  // -1: the decimals setting decides the display
    Value(int i);
    Value(int64_t i);
    Value(Currency y);
    Value(std::string text);
    Value(std::string_view text);
    Value(const char* text);
    Value(Binary bytes);
    Value(Date d);
    Value(DateTime t);
    Value(ObjectRef o);  // a null pointer gives the null object
    Value(ArrayRef a);   // a null pointer gives the null array

    Kind kind() const { return kind_; }
    bool is_null() const;      // .NULL., a typed null, or an object reference to a released object
    char type_letter() const;  // L N I Y C Q D T O, A for arrays; 'X' for .NULL. (as VARTYPE)
    bool is_empty() const;     // blank text, 0, .F., empty date; never true for a null

    // Typed access; each asserts the kind (a wrong kind is a programming error).
    bool as_logical() const;
    double as_number() const;  // N, I, Y as a double
    int decimals() const;      // for N (the decimals setting when made without); 0 for I, 4 for Y
    int64_t as_integer() const;
    Currency as_currency() const;
    const std::string& as_text() const;  // C; for Q the raw bytes
    const Binary& as_binary() const;
    Date as_date() const;
    DateTime as_datetime() const;
    ObjectRef as_object() const;  // null pointer for a released object
    ArrayRef as_array() const;

    bool is_numeric() const {
        return kind_ == Kind::Number || kind_ == Kind::Integer || kind_ == Kind::Currency;
    }
    bool is_text() const { return kind_ == Kind::Text; }
    bool is_date_kind() const { return kind_ == Kind::Date || kind_ == Kind::DateTime; }

private:
    Kind kind_ = Kind::Null;
    bool null_ = true;
    int decimals_ = -1;
    std::variant<std::monostate, bool, double, int64_t, Currency, std::string, Binary, Date,
                 DateTime, ObjectRef, ArrayRef>
        data_;
};

// Comparison under the language's rules. Texts, in the machine order of the
// code page (text_order.h): loose (the left begins with the right) unless
// exact, where trailing blanks of the shorter side are ignored (= under the
// exact setting), or strict for == (same length after padding is not enough:
// equal texts only). Comparing a null gives nullopt (.NULL.);
// kinds that cannot be compared give nullopt too, the caller raises the
// operand-type error.
enum class TextCompare { Loose, Exact, Strict };
std::optional<int> compare(const Value& a, const Value& b, TextCompare mode);
// The setting-driven default: Exact when the exact setting is on, else Loose.
std::optional<int> compare(const Value& a, const Value& b);
std::optional<bool> equals(const Value& a, const Value& b);
// The change test of input controls: texts without their trailing blanks; two
// nulls are equal, a null and a value are not.
bool equal_ignoring_trailing_blanks(const Value& a, const Value& b);

// Canonical text forms that list strings and conversions rely on: texts as they
// are; logicals ".T."/".F."; whole numbers without decimals, others at the
// current decimals, both as in 16 places without the padding and with "." as
// the point (a number too wide for 16 places is written in full); currency with
// 4 decimals; dates and date-times by the date setting. Typed nulls: logical
// ".F.", numbers "0", date "  .  .  ", date-time "  .  .     :  :  "; anything
// else (the untyped null, objects, arrays, binary) the empty text.
std::string canonical_text(const Value& v);

// Fixed-width number text as STR(n, width, decimals) gives it: rounded half away
// from zero, fewer decimals when the width is short, asterisks on overflow.
// The point is the point setting's unless one is given.
std::string number_text(double n, int width = 10, int decimals = 0, char point = '\0');

// A 1-D or 2-D array of values, row-major; 1-based indexes as the language has
// them. An index out of range throws std::out_of_range: callers check bounds
// first and raise the language's subscript error.
class Array {
public:
    Array(size_t rows = 1, size_t cols = 0);  // cols 0: one-dimensional; cells .F.
    size_t rows() const { return rows_; }
    size_t cols() const { return cols_; }  // 0 for a one-dimensional array
    size_t count() const { return cells_.size(); }
    bool two_dimensional() const { return cols_ > 0; }

    Value& at(size_t index);            // 1-based single index
    Value& at(size_t row, size_t col);  // 1-based
    const Value& at(size_t index) const;
    const Value& at(size_t row, size_t col) const;

    // Single index of a cell and back (a one-dimensional array has one column).
    size_t index_of(size_t row, size_t col) const;
    size_t row_of(size_t index) const;
    size_t column_of(size_t index) const;

    void redimension(size_t rows,
                     size_t cols = 0);  // keeps cells in row-major order; new cells .F.
    // Rows of a 2-D array, elements of a 1-D one; the array keeps its size.
    void insert_row(size_t before);     // 1-based; shifts down, drops the last, the new row .F.
    void delete_row(size_t row);        // 1-based; shifts up, the last row becomes .F.
    void insert_column(size_t before);  // 2-D only; shifts right, drops the last column
    void delete_column(size_t col);     // 2-D only; shifts left, the last column becomes .F.

    // The first cell, by single index, that equals v; 0 when none does. Starts at
    // start, looks at count cells (0: to the end), only in one column if given.
    struct Scan {
        size_t start = 1;
        size_t count = 0;
        size_t column = 0;
        std::optional<TextCompare> mode = std::nullopt;  // nullopt: by the exact setting
        bool ignore_case = false;
    };
    size_t scan(const Value& v, const Scan& how) const;
    size_t scan(const Value& v) const { return scan(v, Scan{}); }

private:
    size_t width() const { return cols_ == 0 ? 1 : cols_; }
    void check_index(size_t index) const;

    size_t rows_, cols_;
    std::vector<Value> cells_;
};

}  // namespace rt
