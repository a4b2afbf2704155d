// The five check-digit schemes.
#include "proclib/check_digits.h"

#include <string>
#include <string_view>

#include "proclib/arguments.h"

namespace proclib {

namespace {

// Computes or verifies a check digit. jchk_digit reduces the number text to its digits, separates
// the check digit from them where it is part of the number, and hands the rest to check_value,
// which forms the weighted sum and its remainder for the scheme. The length tests and the removal
// of class digits come before that call, since check_value weighs whatever digits it gets.
int digit_sum(int n) {
    return n / 10 + n % 10;
}

int check_value(int64_t scheme, std::string_view digits) {
    int s = 0;
    const size_t n = digits.size();
    for (size_t i = 0; i < n; ++i) {
        const int d = digits[i] - '0';
        const size_t from_right = n - 1 - i;  // 0 for the rightmost
        switch (scheme) {
            case 1:
                // The weight returns to 2 at the seventh digit from the right. "1234567" sums to
                // 106, remainder 7, check digit 4.
                s += d * int(2 + from_right % 6);
                break;
            case 2:
                s += i % 2 == 0 ? digit_sum(2 * d) : d;
                break;
            case 3:
                s += d * int(2 + from_right);
                break;
            case 4:
                s += digit_sum(d * (from_right % 2 == 0 ? 1 : 2));
                break;
            case 5: {
                const int p = d * (i % 2 == 0 ? 1 : 2);
                // A doubled digit is at most 18, so its tens digit is 1 and this equals the digit
                // sum: 16 gives 7.
                s += p > 9 ? p % 10 + 1 : p;
                break;
            }
            default:
                return 0;
        }
    }
    switch (scheme) {
        case 1:
        case 3: {
            // Remainders 0 and 1 would give 11 and 10, which do not fit one digit; both become 0.
            const int v = 11 - s % 11;
            return v >= 10 ? 0 : v;
        }
        case 2: {
            const int v = 10 - s % 10;
            return v == 10 ? 0 : v;
        }
        default:
            return s % 10;
    }
}

bool check_digit_given(const rt::Value& v) {
    return is_number(v) || (is_text(v) && !v.is_empty());
}

}  // namespace

rt::Value jchk_digit(const rt::Value& tnscheme, const rt::Value& tcnumber, const rt::Value& tncheck,
                     const rt::Value& treturn) {
    const bool give_digit = is_true(treturn);
    const rt::Value nothing_to_check = give_digit ? rt::Value(" ") : rt::Value(true);
    const int64_t scheme = whole_or(tnscheme, 0);
    std::string text = is_text(tcnumber) ? tcnumber.as_text() : std::string();
    if (text.empty()) return nothing_to_check;
    // The letter must be turned into digits before the filter below would drop it: "C" becomes
    // "03".
    if (scheme == 5) {
        const char first = text[0];
        const int letter = first >= 'A' && first <= 'Z' ? first - 'A' + 1 : 0;
        text.replace(0, 1, std::string{char('0' + letter / 10), char('0' + letter % 10)});
    }
    std::string digits;
    for (const char c : text)
        if (c >= '0' && c <= '9') digits += c;
    if (digits.find_first_not_of('0') == std::string::npos) return nothing_to_check;

    int check = 0;
    // With no check digit given, the number must carry its own as the last digit. That is accepted
    // for scheme 4 with nine digits and scheme 5 with eleven; other schemes end in false.
    if (!check_digit_given(tncheck) && !give_digit) {
        if (scheme == 4 && digits.size() == 9)
            digits = digits.substr(2, 6) + digits[8];
        else if (scheme != 5 || digits.size() != 11)
            return rt::Value(false);
        check = digits.back() - '0';
        // The check digit must not enter the weighted sum.
        digits.pop_back();
    } else {
        // Here the number comes without its check digit, hence one digit shorter than above. For
        // scheme 4, "12345678" loses "12", and "345678" sums to 6+4+1+6+5+8 = 30, check digit 0.
        if ((scheme == 4 && digits.size() != 8) || (scheme == 5 && digits.size() != 10))
            return rt::Value(false);
        if (scheme == 4) digits = digits.substr(2);
        if (!give_digit)
            check = int(is_number(tncheck) ? tncheck.as_number()
                                           : double(leading_whole(tncheck.as_text())));
    }
    const int v = check_value(scheme, digits);
    if (give_digit) return rt::Value(std::string(1, char('0' + v)));
    return rt::Value(v == check);
}

}  // namespace proclib
