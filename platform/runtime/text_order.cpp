// Text comparison in the machine order of the application page.
#include "platform/runtime/text_order.h"

#include <algorithm>

#include "platform/runtime/codepage.h"

namespace rt {

namespace {

bool is_continuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// The longer side's rest against the blanks that pad the shorter one.
int against_blanks(std::string_view rest, const CodePage& page) {
    for (size_t pos = 0; pos < rest.size();) {
        const uint32_t r = page.machine_rank(rest, pos);
        if (r != ' ') return r < ' ' ? -1 : 1;
    }
    return 0;
}

}  // namespace

int compare_text(std::string_view a, std::string_view b, TextCompare mode) {
    const CodePage& page = CodePage::application();
    // Equal leading bytes are equal characters; the walk starts at the
    // character the first differing byte belongs to.
    size_t i = static_cast<size_t>(std::mismatch(a.begin(), a.end(), b.begin(), b.end()).first -
                                   a.begin());
    while (i > 0 &&
           ((i < a.size() && is_continuation(a[i])) || (i < b.size() && is_continuation(b[i]))))
        --i;
    size_t pa = i, pb = i;
    while (pa < a.size() && pb < b.size()) {
        const uint32_t x = page.machine_rank(a, pa), y = page.machine_rank(b, pb);
        if (x != y) return x < y ? -1 : 1;
    }
    const bool a_left = pa < a.size(), b_left = pb < b.size();
    if (!a_left && !b_left) return 0;
    switch (mode) {
        case TextCompare::Loose:
            return a_left ? 0 : -1;
        case TextCompare::Exact:
            return a_left ? against_blanks(a.substr(pa), page)
                          : -against_blanks(b.substr(pb), page);
        case TextCompare::Strict:
            return a_left ? 1 : -1;
    }
    return 0;
}

}  // namespace rt
