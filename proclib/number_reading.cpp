// Reading the leading number of a text.
#include "proclib/number_reading.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <string>

namespace proclib {

// Scans the text once from the left and collects sign, digits and exponent in a buffer, the point
// rewritten as '.', which strtod then converts. With ',' as the point, "1,50" gives 1.5 and two
// decimals. A point counts only when a digit follows it, and an exponent only when it has digits,
// so "2e" reads as 2. A result that is not finite becomes 0 with found still true.
LeadingNumber leading_number(std::string_view text, char point) {
    LeadingNumber out;
    size_t i = text.find_first_not_of(" \t");
    if (i == std::string_view::npos) return out;
    const auto digit_at = [&](size_t k) {
        return k < text.size() && std::isdigit(static_cast<unsigned char>(text[k]));
    };
    std::string number;
    if (text[i] == '+' || text[i] == '-') number += text[i++];
    for (; digit_at(i); ++i) number += text[i], out.found = true;
    if (i < text.size() && text[i] == point && digit_at(i + 1)) {
        number += '.';
        for (++i; digit_at(i); ++i) number += text[i], ++out.decimals;
        out.found = true;
    }
    if (!out.found) return out;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        size_t k = i + 1;
        std::string exponent = "e";
        if (k < text.size() && (text[k] == '+' || text[k] == '-')) exponent += text[k++];
        if (digit_at(k)) {
            for (; digit_at(k); ++k) exponent += text[k];
            number += exponent;
        }
    }
    const double n = std::strtod(number.c_str(), nullptr);
    out.value = std::isfinite(n) ? n : 0;
    return out;
}

}  // namespace proclib
