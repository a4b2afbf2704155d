// Operators on values.
#include "platform/expr/operators.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/expr/failure.h"
#include "platform/expr/function_library.h"
#include "platform/runtime/object.h"

namespace expr {

namespace {

[[noreturn]] void mismatch() {
    fail(rt::kErrOperandMismatch);
}

// Turns an infinite or NaN result, such as a negative base raised to a fraction, into an overflow
// error before it can become a value.
rt::Value checked_number(double n, int decimals) {
    if (!std::isfinite(n)) fail(rt::kErrNumericOverflow);
    return rt::Value(n, decimals);
}

// Currency is held in ten-thousandths, so 12.5 becomes 125000 units. The bound lies just under the
// int64_t maximum of about 9.22e18, because casting a larger double is undefined.
rt::Value to_currency(double n) {
    const double units = std::round(n * 10000.0);
    if (!std::isfinite(units) || std::fabs(units) > 9.2e18) fail(rt::kErrNumericOverflow);
    return rt::Value(rt::Currency{static_cast<int64_t>(units)});
}

double modulo(double a, double b) {
    if (b == 0) fail(rt::kErrDivisionByZero, {}, "Division by zero.");
    const double r = std::fmod(a, b);
    // fmod takes the sign of a, and adding b moves the remainder to the sign of b: -7 and 3 give
    // -1, then 2; 7 and -3 give 1, then -2. A zero remainder stays as it is.
    return r != 0 && ((r < 0) != (b < 0)) ? r + b : r;
}

rt::Value numeric(Op op, const rt::Value& a, const rt::Value& b) {
    const double x = a.as_number(), y = b.as_number();
    const bool currency = a.kind() == rt::Kind::Currency || b.kind() == rt::Kind::Currency;
    const int wider = std::max(a.decimals(), b.decimals());
    double r = 0;
    // Division and power leave this at -1, since no count of decimals follows from their operands.
    int decimals = -1;
    switch (op) {
        case Op::Add:
            r = x + y;
            decimals = wider;
            break;
        case Op::Subtract:
            r = x - y;
            decimals = wider;
            break;
        case Op::Multiply:
            r = x * y;
            // 1.25 * 0.5 carries 2 + 1 = 3 decimals; the cap keeps a chain of products from
            // raising the count without end.
            decimals = std::min(a.decimals() + b.decimals(), 18);
            break;
        case Op::Divide:
            if (y == 0) fail(rt::kErrDivisionByZero, {}, "Division by zero.");
            r = x / y;
            break;
        case Op::Modulo:
            r = modulo(x, y);
            decimals = wider;
            break;
        case Op::Power:
            r = std::pow(x, y);
            break;
        default:
            mismatch();
    }
    // A power stays a plain number even when an operand is currency; the other operations round
    // back to four decimals here.
    if (currency && op != Op::Power) return to_currency(r);
    return checked_number(r, decimals);
}

rt::Value dated(Op op, const rt::Value& a, const rt::Value& b) {
    // a date or date-time stepped by a number, or the distance of two of a kind
    if (a.is_date_kind() && b.is_numeric() && (op == Op::Add || op == Op::Subtract)) {
        const double step = op == Op::Add ? b.as_number() : -b.as_number();
        // The test must come before the cast, as converting NaN or a double outside the int64_t
        // range is undefined.
        if (!std::isfinite(step) || std::fabs(step) > 1e12) fail(rt::kErrNumericOverflow);
        // A fraction of a step is dropped toward zero, so adding 1.9 to a date moves it one day on
        // and subtracting 1.9 one day back.
        const auto n = static_cast<int64_t>(std::trunc(step));
        // An empty date or date-time has no day to step from and is returned unchanged.
        if (a.kind() == rt::Kind::Date)
            return a.as_date().is_empty() ? a : rt::Value(a.as_date().add_days(n));
        return a.as_datetime().is_empty() ? a : rt::Value(a.as_datetime().add_seconds(n));
    }
    // Swapped, the date comes first and the call ends in the branch above. A number minus a date
    // is not swapped and falls through to the mismatch.
    if (b.is_date_kind() && a.is_numeric() && op == Op::Add) return dated(op, b, a);
    if (op == Op::Subtract && a.kind() == b.kind() && a.is_date_kind()) {
        if (a.kind() == rt::Kind::Date) return whole_number(b.as_date().days_between(a.as_date()));
        return whole_number(b.as_datetime().seconds_between(a.as_datetime()));
    }
    mismatch();
}

rt::Value joined(Op op, const rt::Value& a, const rt::Value& b) {
    const std::string& x = a.as_text();
    const std::string& y = b.as_text();
    std::string r;
    if (op == Op::Add) {
        r = x + y;
    } else {
        // With "ab  " and "c", kept is 2 and the result is "abc  ", as long as with +. A left text
        // that is empty or all blanks gives 0, so y comes first.
        const size_t kept = x.find_last_not_of(' ') + 1;  // npos + 1 == 0
        r = x.substr(0, kept) + y + std::string(x.size() - kept, ' ');
    }
    // One Binary operand is enough to make the result Binary; that path does not go through
    // text_result and so checks the length itself.
    if (a.is_text() && b.is_text()) return text_result(std::move(r));
    if (r.size() > kMaxTextLength) fail(rt::kErrStringTooLong, {}, "String is too long to fit.");
    return rt::Value(rt::Binary{std::move(r)});
}

bool texts(const rt::Value& a, const rt::Value& b) {
    const auto textual = [](const rt::Value& v) {
        return v.kind() == rt::Kind::Text || v.kind() == rt::Kind::Binary;
    };
    return textual(a) && textual(b);
}

// The result takes its kind from a, or from b when a has no kind but Null, so a typed operand
// still marks the null.
rt::Value null_result(const rt::Value& a, const rt::Value& b) {
    const rt::Kind k = a.kind() != rt::Kind::Null ? a.kind() : b.kind();
    return rt::Value::null(k);
}

bool is_comparison(Op op) {
    return op == Op::Equal || op == Op::Identical || op == Op::NotEqual || op == Op::Less ||
           op == Op::Greater || op == Op::LessEqual || op == Op::GreaterEqual;
}

rt::Value compared(Op op, const rt::Value& a, const rt::Value& b) {
    if (a.is_null() || b.is_null()) return rt::Value::null(rt::Kind::Logical);
    // Objects can only be equal or not equal; an ordering operator on two of them is a mismatch.
    if (a.kind() == rt::Kind::Object && b.kind() == rt::Kind::Object) {
        const bool same = a.as_object() == b.as_object();
        if (op == Op::Equal || op == Op::Identical) return rt::Value(same);
        if (op == Op::NotEqual) return rt::Value(!same);
        mismatch();
    }
    const auto c =
        op == Op::Identical ? rt::compare(a, b, rt::TextCompare::Strict) : rt::compare(a, b);
    // No result from rt::compare means that the two kinds cannot be compared.
    if (!c) mismatch();
    switch (op) {
        case Op::Equal:
        case Op::Identical:
            return rt::Value(*c == 0);
        case Op::NotEqual:
            return rt::Value(*c != 0);
        case Op::Less:
            return rt::Value(*c < 0);
        case Op::Greater:
            return rt::Value(*c > 0);
        case Op::LessEqual:
            return rt::Value(*c <= 0);
        // Only GreaterEqual is left here, because apply_binary lets nothing but comparisons
        // through.
        default:
            return rt::Value(*c >= 0);
    }
}

}  // namespace

// Nulls are dealt with before the kinds are checked, so .NULL. combined with a value of any kind
// gives a null and not error 107. Comparisons and $ give a logical null, the other operators one
// that keeps an operand's kind.
rt::Value apply_binary(Op op, const rt::Value& a, const rt::Value& b) {
    if (is_comparison(op)) return compared(op, a, b);
    if (op == Op::Contains) {
        if (a.is_null() || b.is_null()) return rt::Value::null(rt::Kind::Logical);
        if (!texts(a, b)) mismatch();
        const std::string& x = a.as_text();
        // An empty text counts as contained in nothing, although find would report it at position
        // 0.
        return rt::Value(!x.empty() && b.as_text().find(x) != std::string::npos);
    }
    if (a.is_null() || b.is_null()) return null_result(a, b);
    if (a.is_numeric() && b.is_numeric()) return numeric(op, a, b);
    if (a.is_date_kind() || b.is_date_kind()) return dated(op, a, b);
    if ((op == Op::Add || op == Op::Subtract) && texts(a, b)) return joined(op, a, b);
    mismatch();
}

rt::Value apply_unary(Op op, const rt::Value& a) {
    if (op == Op::Not) {
        const auto t = truth(a);
        return t ? rt::Value(!*t) : rt::Value::null(rt::Kind::Logical);
    }
    if (!a.is_numeric() && a.kind() != rt::Kind::Null) mismatch();
    // A null of a numeric kind keeps that kind; a null of another kind, such as text, has already
    // failed above.
    if (a.is_null() || op == Op::Plus) return a;
    // Integer and currency are negated as integers, without a detour through double that could
    // lose digits of large amounts.
    switch (a.kind()) {
        case rt::Kind::Integer:
            return rt::Value(-a.as_integer());
        case rt::Kind::Currency:
            return rt::Value(rt::Currency{-a.as_currency().ten_thousandths});
        default:
            return rt::Value(-a.as_number(), a.decimals());
    }
}

std::optional<bool> truth(const rt::Value& v) {
    // The kind is tested before the null, so a null text fails here and does not pass for an
    // unknown truth.
    if (v.kind() != rt::Kind::Logical && v.kind() != rt::Kind::Null) mismatch();
    if (v.is_null()) return std::nullopt;
    return v.as_logical();
}

}  // namespace expr
