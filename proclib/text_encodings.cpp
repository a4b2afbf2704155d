// Byte-order marks and conversion into the application page.
#include "proclib/text_encodings.h"

#include <string_view>

#include "platform/runtime/byte_string.h"
#include "platform/runtime/codepage.h"

namespace proclib {

namespace {

// Only what the application page can hold, the rest as its replacement.
std::string in_application_page(const std::string& text) {
    const rt::CodePage& page = rt::CodePage::application();
    return page.decode(page.encode_replacing(text, '?'));
}

// By the leading bytes.
int encoding_of(std::string_view bytes) {
    const std::string_view b = bytes.substr(0, 4);
    if (b.starts_with("\xEF\xBB\xBF")) return 2;
    if (b.starts_with(std::string_view("\0\0\xFE\xFF", 4))) return 5;
    if (b.starts_with(std::string_view("\xFF\xFE\0\0", 4))) return 6;
    if (b.starts_with("\xFF\xFE")) return 3;
    if (b.starts_with("\xFE\xFF")) return 4;
    return 1;
}

}  // namespace

int getStringencoding(const rt::Value& tcstring) {
    // Only the first four count: a text's characters after them are not read.
    const rt::Value leading = rt::is_byte_string(tcstring) && tcstring.is_text()
                                  ? rt::Value(rt::substr(tcstring.as_text(), 1, 4))
                                  : tcstring;
    return encoding_of(rt::bytes_of(leading).value_or(std::string()));
}

std::string encoded2ANSI(const rt::Value& tcstring) {
    const auto bytes = rt::bytes_of(tcstring);
    if (!bytes || bytes->empty()) return {};
    const std::string_view b(*bytes);
    switch (encoding_of(b)) {
        case 1:
            if (b.find('\xC3') != std::string_view::npos)
                return in_application_page(rt::from_utf8(b));
            break;
        case 2:
            return in_application_page(rt::from_utf8(b.substr(3)));
        case 3:
            return in_application_page(rt::from_utf16le(b.substr(2)));
    }
    return rt::byte_text(b).as_text();
}

}  // namespace proclib
