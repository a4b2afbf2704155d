// Path shortening: the best pair of a kept beginning and a kept end.
#include "proclib/compact_path.h"

#include <vector>

#include "platform/runtime/codepage.h"

namespace proclib {

namespace {

constexpr std::u32string_view kLeftOut = U"...";

bool is_separator(char32_t c) {
    return c == U'/' || c == U'\\';
}

}  // namespace

std::string compact_path(std::string_view path, size_t most) {
    const std::u32string p = rt::to_code_points(path);
    if (p.size() <= most) return std::string(path);
    std::vector<size_t> separators;
    for (size_t i = 0; i < p.size(); ++i)
        if (is_separator(p[i])) separators.push_back(i);
    // The end kept begins at separator `tail`; the beginning kept ends after
    // separator `head` - 1 (nothing for 0).
    size_t best = 0, best_head = 0, best_tail = 0;
    for (size_t tail = separators.size(); tail-- > 0;) {
        const size_t end = p.size() - separators[tail];
        if (kLeftOut.size() + end > most) break;  // the ends only grow from here
        for (size_t head = 0; head <= tail; ++head) {
            const size_t begin = head ? separators[head - 1] + 1 : 0;
            const size_t length = begin + kLeftOut.size() + end;
            if (length > most) break;
            if (length >= best) {
                best = length;
                best_head = begin;
                best_tail = separators[tail];
            }
        }
    }
    std::u32string out;
    if (best > 0) {
        out = p.substr(0, best_head);
        out += kLeftOut;
        out += p.substr(best_tail);
    } else if (most > kLeftOut.size()) {
        const size_t name = separators.empty() ? 0 : separators.back() + 1;
        out = p.substr(name, most - kLeftOut.size());
        out += kLeftOut;
    } else {
        out = kLeftOut.substr(0, most);
    }
    return rt::from_code_points(out);
}

}  // namespace proclib
