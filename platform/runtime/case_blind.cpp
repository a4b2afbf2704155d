// Case folding of names; ASCII folds in place, anything else through Qt.
#include "platform/runtime/case_blind.h"

#include <QString>
#include <algorithm>

namespace rt {

namespace {

bool is_ascii(std::string_view s) {
    return std::all_of(s.begin(), s.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

char lower_ascii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

}  // namespace

std::string fold_case(std::string_view text) {
    if (!is_ascii(text))
        return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()))
            .toCaseFolded()
            .toStdString();
    std::string out(text);
    for (char& c : out) c = lower_ascii(c);
    return out;
}

bool same_name(std::string_view a, std::string_view b) {
    if (is_ascii(a) && is_ascii(b))
        return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                          [](char x, char y) { return lower_ascii(x) == lower_ascii(y); });
    return fold_case(a) == fold_case(b);
}

}  // namespace rt
