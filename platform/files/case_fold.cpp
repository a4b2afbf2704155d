// Case folding of UTF-8 names through Qt's character tables. Bytes that are not
// valid UTF-8 (names written in an old code page) stay apart as themselves, so
// two different such names never fold together.
#include "platform/files/case_fold.h"

#include <QChar>

namespace files::detail {
namespace {

constexpr char32_t kRawByte = 0xDC00;  // stand-in for one undecodable byte

// Decodes one code point at `i` and advances `i`; a raw byte when invalid.
char32_t next_code_point(std::string_view s, size_t& i) {
    static constexpr char32_t kMinimum[] = {0, 0, 0x80, 0x800, 0x10000};
    const auto lead = static_cast<unsigned char>(s[i]);
    const size_t length = lead < 0x80           ? 1
                          : (lead >> 5) == 0x06 ? 2
                          : (lead >> 4) == 0x0E ? 3
                          : (lead >> 3) == 0x1E ? 4
                                                : 0;
    bool valid = length != 0 && i + length <= s.size();
    char32_t c = length == 1 ? lead : lead & (0x7F >> length);
    for (size_t k = 1; valid && k < length; ++k) {
        const auto next = static_cast<unsigned char>(s[i + k]);
        valid = (next >> 6) == 0x2;
        c = (c << 6) | (next & 0x3F);
    }
    valid = valid && c >= kMinimum[length] && c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF);
    if (!valid) {
        ++i;
        return kRawByte + lead;
    }
    i += length;
    return c;
}

}  // namespace

std::u32string fold_case(std::string_view utf8) {
    std::u32string folded;
    for (size_t i = 0; i < utf8.size();) {
        const char32_t c = next_code_point(utf8, i);
        folded.push_back(c >= kRawByte && c <= kRawByte + 0xFF ? c : QChar::toCaseFolded(c));
    }
    return folded;
}

bool same_name_ignoring_case(std::string_view a, std::string_view b) {
    return fold_case(a) == fold_case(b);
}

}  // namespace files::detail
