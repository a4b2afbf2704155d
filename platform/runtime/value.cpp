// Value: construction, typed access, the empty rules and the comparisons.
#include "platform/runtime/value.h"

#include <stdexcept>

#include "platform/runtime/object.h"
#include "platform/runtime/settings.h"
#include "platform/runtime/text_order.h"

namespace rt {

namespace {

// Builds tagged values, reads them back by type and compares them. A constructor sets the kind,
// the null flag and the stored data together, while null() sets a kind and leaves the storage
// empty, so accessors such as as_number() throw std::logic_error on a typed null. For this reason
// is_empty() and compare() ask is_null() before they call an accessor. compare() picks a route by
// the two kinds, and equals() and equal_ignoring_trailing_blanks() build on its answer.
[[noreturn]] void wrong_kind(const char* wanted) {
    throw std::logic_error(std::string("value is not ") + wanted);
}

// Needs nothing but operator< from T; two values of which neither is less count as equal.
template <class T>
int three_way(const T& x, const T& y) {
    return x < y ? -1 : y < x ? 1 : 0;
}

// std::string_view compares chars as unsigned bytes, so 0x80 sorts after 0x7F. Its result may be
// any negative or positive number, which three_way cuts down to -1 or 1.
int compare_bytes(std::string_view a, std::string_view b) {
    return three_way(a.compare(b), 0);
}

DateTime as_moment(const Value& v) {
    return v.kind() == Kind::Date ? DateTime::from_date(v.as_date()) : v.as_datetime();
}

std::optional<int> compare_numbers(const Value& a, const Value& b) {
    // Two integers, like two currencies below, are compared as int64 and not as doubles: 2^53 and
    // 2^53 + 1 differ here but would be the same double.
    if (a.kind() == Kind::Integer && b.kind() == Kind::Integer)
        return three_way(a.as_integer(), b.as_integer());
    if (a.kind() == Kind::Currency && b.kind() == Kind::Currency)
        return three_way(a.as_currency(), b.as_currency());
    // Mixed kinds meet as doubles: a currency of 15000 ten-thousandths becomes 1.5 and equals the
    // number 1.5.
    const double x = a.as_number(), y = b.as_number();
    if (x != x || y != y) return std::nullopt;  // NaN orders with nothing
    return three_way(x, y);
}

}  // namespace

Value Value::null(Kind kind) {
    Value v;
    v.kind_ = kind;
    return v;
}

Value::Value(bool b) : kind_(Kind::Logical), null_(false), data_(b) {}
Value::Value(double n, int decimals)
    : kind_(Kind::Number), null_(false), decimals_(decimals), data_(n) {}
Value::Value(int i) : Value(int64_t{i}) {}
Value::Value(int64_t i) : kind_(Kind::Integer), null_(false), data_(i) {}
Value::Value(Currency y) : kind_(Kind::Currency), null_(false), data_(y) {}
Value::Value(std::string text) : kind_(Kind::Text), null_(false), data_(std::move(text)) {}
Value::Value(std::string_view text) : Value(std::string(text)) {}
// Without this overload a string literal would turn into a bool, since a pointer converts to bool
// ahead of any class conversion.
Value::Value(const char* text) : Value(std::string(text)) {}
Value::Value(Binary bytes) : kind_(Kind::Binary), null_(false), data_(std::move(bytes)) {}
Value::Value(Date d) : kind_(Kind::Date), null_(false), data_(d) {}
Value::Value(DateTime t) : kind_(Kind::DateTime), null_(false), data_(t) {}
// null_ is declared before data_ in the class, so the pointer is tested before it is moved from;
// reordering the members would break this.
Value::Value(ObjectRef o) : kind_(Kind::Object), null_(o == nullptr), data_(std::move(o)) {}
Value::Value(ArrayRef a) : kind_(Kind::Array), null_(a == nullptr), data_(std::move(a)) {}

bool Value::is_null() const {
    if (null_) return true;
    // Asked afresh on each call, so a value can become null without being assigned to, once its
    // object is released. The pointer is set here, because a null one has already raised null_.
    if (kind_ == Kind::Object) return std::get<ObjectRef>(data_)->released();
    return false;
}

char Value::type_letter() const {
    switch (kind_) {
        case Kind::Null:
            return 'X';
        case Kind::Logical:
            return 'L';
        case Kind::Number:
            return 'N';
        case Kind::Integer:
            return 'I';
        case Kind::Currency:
            return 'Y';
        case Kind::Text:
            return 'C';
        case Kind::Binary:
            return 'Q';
        case Kind::Date:
            return 'D';
        case Kind::DateTime:
            return 'T';
        case Kind::Object:
            return 'O';
        case Kind::Array:
            return 'A';
    }
    return 'U';
}

bool Value::is_empty() const {
    if (is_null()) return false;
    switch (kind_) {
        case Kind::Logical:
            return !as_logical();
        case Kind::Number:
            return as_number() == 0;
        case Kind::Integer:
            return as_integer() == 0;
        case Kind::Currency:
            return as_currency().ten_thousandths == 0;
        case Kind::Text:
            // Text without any characters also ends up here as empty, since the search then finds
            // nothing.
            return as_text().find_first_not_of(" \t\r\n") == std::string::npos;
        case Kind::Binary:
            return as_binary().bytes.empty();
        case Kind::Date:
            return as_date().is_empty();
        case Kind::DateTime:
            return as_datetime().is_empty();
        case Kind::Null:
        case Kind::Object:
        case Kind::Array:
            return false;
    }
    return false;
}

bool Value::as_logical() const {
    if (const auto* b = std::get_if<bool>(&data_)) return *b;
    wrong_kind("logical");
}

double Value::as_number() const {
    if (const auto* d = std::get_if<double>(&data_)) return *d;
    if (const auto* i = std::get_if<int64_t>(&data_)) return static_cast<double>(*i);
    if (const auto* y = std::get_if<Currency>(&data_))
        return static_cast<double>(y->ten_thousandths) / 10000.0;
    wrong_kind("numeric");
}

int Value::decimals() const {
    switch (kind_) {
        case Kind::Number:
            // The setting is read at the time of the call, so a number made without decimals
            // follows later changes of it.
            return decimals_ >= 0 ? decimals_ : settings().decimals;
        case Kind::Currency:
            return 4;
        default:
            return 0;
    }
}

int64_t Value::as_integer() const {
    if (const auto* i = std::get_if<int64_t>(&data_)) return *i;
    wrong_kind("an integer");
}

Currency Value::as_currency() const {
    if (const auto* y = std::get_if<Currency>(&data_)) return *y;
    wrong_kind("currency");
}

const std::string& Value::as_text() const {
    if (const auto* s = std::get_if<std::string>(&data_)) return *s;
    // Lets compare() read binaries through the same accessor as texts. The reference points into
    // this value and must not outlive it or an assignment to it.
    if (const auto* b = std::get_if<Binary>(&data_)) return b->bytes;
    wrong_kind("text");
}

const Binary& Value::as_binary() const {
    if (const auto* b = std::get_if<Binary>(&data_)) return *b;
    wrong_kind("binary");
}

Date Value::as_date() const {
    if (const auto* d = std::get_if<Date>(&data_)) return *d;
    wrong_kind("a date");
}

DateTime Value::as_datetime() const {
    if (const auto* t = std::get_if<DateTime>(&data_)) return *t;
    wrong_kind("a date-time");
}

ObjectRef Value::as_object() const {
    if (kind_ != Kind::Object) wrong_kind("an object");
    const auto& o = std::get_if<ObjectRef>(&data_);
    // A typed null of this kind holds no pointer at all, hence the test of o itself before what it
    // points to. The result shares ownership, so the object stays allocated while the caller holds
    // it.
    return o && *o && !(*o)->released() ? *o : nullptr;
}

ArrayRef Value::as_array() const {
    if (kind_ != Kind::Array) wrong_kind("an array");
    const auto* a = std::get_if<ArrayRef>(&data_);
    return a ? *a : nullptr;
}

std::optional<int> compare(const Value& a, const Value& b, TextCompare mode) {
    if (a.is_null() || b.is_null()) return std::nullopt;
    // Numbers and dates are handled before the test for equal kinds because they may differ in
    // kind and still compare, such as an integer with a currency.
    if (a.is_numeric() && b.is_numeric()) return compare_numbers(a, b);
    if (a.is_date_kind() && b.is_date_kind()) {
        return three_way(as_moment(a), as_moment(b));
    }
    if (a.kind() != b.kind()) return std::nullopt;
    switch (a.kind()) {
        case Kind::Text:
            return compare_text(a.as_text(), b.as_text(), mode);
        case Kind::Binary:
            // Binaries go by raw bytes, and mode plays no part: a trailing blank makes them
            // differ.
            return compare_bytes(a.as_text(), b.as_text());
        case Kind::Logical:
            return three_way(a.as_logical(), b.as_logical());
        case Kind::Object:  // identity; objects have no order
            if (a.as_object() == b.as_object()) return 0;
            return std::nullopt;
        default:
            return std::nullopt;
    }
}

std::optional<int> compare(const Value& a, const Value& b) {
    return compare(a, b, settings().exact ? TextCompare::Exact : TextCompare::Loose);
}

std::optional<bool> equals(const Value& a, const Value& b) {
    // Two different live objects have no order, so compare() would give nullopt for them; here the
    // answer has to be a plain false.
    if (a.kind() == Kind::Object && b.kind() == Kind::Object && !a.is_null() && !b.is_null())
        return a.as_object() == b.as_object();
    // Under the loose rule the sides are not interchangeable: "ABC" equals "AB", but "AB" does not
    // equal "ABC".
    const auto c = compare(a, b);
    if (!c) return std::nullopt;
    return *c == 0;
}

bool equal_ignoring_trailing_blanks(const Value& a, const Value& b) {
    if (a.is_null() || b.is_null()) return a.is_null() && b.is_null();
    // The mode is given outright so that the exact setting has no influence: "AB  " and "AB" are
    // equal either way.
    const auto c = compare(a, b, TextCompare::Exact);
    // Kinds that cannot be compared give nullopt, which counts as not equal.
    return c && *c == 0;
}

}  // namespace rt
