// The row arithmetic follows the library's own: the remaining length counts
// each row with its indent and one more for its break.
#include "proclib/caption_wrap.h"

#include <algorithm>

#include "platform/ui/wait_window.h"
#include "proclib/arguments.h"

namespace proclib {

namespace {

constexpr int64_t kMaxLength = 1024;

}  // namespace

int64_t jGetLastSpace(const std::string& tctext, int64_t tnmaxrowlen,
                      const std::string& tcdelimiter) {
    const auto length = static_cast<int64_t>(tctext.size());
    if (length <= tnmaxrowlen) return length;
    // Returned before the cast below could turn a negative length into a huge one; jWrapCaption
    // takes no text for such a result.
    if (tnmaxrowlen <= 0) return tnmaxrowlen;
    const std::string_view row(tctext.data(), static_cast<size_t>(tnmaxrowlen));
    int64_t last = 0;
    // The farthest break character wins and stays in the row: in "ab cd-ef" with rows of 6 the
    // blank gives 3 and the hyphen 6.
    for (char c : tcdelimiter) {
        const size_t at = row.rfind(c);
        if (at != std::string_view::npos) last = std::max(last, static_cast<int64_t>(at) + 1);
    }
    return last > 0 ? last : tnmaxrowlen;
}

std::string jWrapCaption(const rt::Value& tccaption, const rt::Value& tninsert1,
                         const rt::Value& tninsertrest, const rt::Value& tnmaxlen,
                         const rt::Value& tnmaxrowlen, const rt::Value& tcdelimites) {
    std::string rest = trimmed(text_or_empty(tccaption));
    if (rest.empty()) return {};
    const int64_t first_indent = std::max<int64_t>(0, whole_or(tninsert1, 0));
    const int64_t other_indent = std::max<int64_t>(0, whole_or(tninsertrest, 0));
    const int64_t max_length = std::min(whole_or(tnmaxlen, kMaxLength), kMaxLength);
    const int64_t row_length = whole_or(tnmaxrowlen, 65);
    const std::string delimiters =
        is_text(tcdelimites) && !tcdelimites.as_text().empty() ? tcdelimites.as_text() : " -/";

    std::string built;
    int64_t remaining = max_length;
    int64_t indent = first_indent;
    int64_t n = jGetLastSpace(rest, row_length - indent, delimiters);
    // Each pass opens a row with a return and its indent, then moves n characters from rest. With
    // rows of 12 and no indents, "alpha beta gamma" gives "alpha beta " with n = 11, then "gamma".
    for (;;) {
        const auto so_far = static_cast<int64_t>(built.size());
        built += '\r';
        built.append(static_cast<size_t>(indent), ' ');
        if (n > remaining - indent || so_far + indent + n + 2 >= max_length - indent) {
            // Four characters are given up for the dots and the break. A text of 30 in one row
            // without indent, under a limit of 20, keeps min(26, 16) = 16 characters, 19 with the
            // dots.
            const int64_t cut = std::min(n - 4, std::max<int64_t>(0, remaining - 4 - indent));
            built += rest.substr(0, static_cast<size_t>(std::max<int64_t>(0, cut)));
            built += "...";
            break;
        }
        const size_t taken = static_cast<size_t>(std::max<int64_t>(0, n));
        built += rest.substr(0, taken);
        remaining -= n + 1 + indent;
        rest.erase(0, std::min(taken, rest.size()));
        // An indent that uses up the row length leaves n at 0 or less; without this exit the text
        // would never get shorter.
        if (rest.empty() || taken == 0) break;
        indent = other_indent;
        n = jGetLastSpace(rest, row_length - indent, delimiters);
    }
    ui::wait_window(std::to_string(built.size()));
    // Every row was opened with a return, so the first one is dropped to leave them only between
    // rows.
    return built.substr(1);
}

}  // namespace proclib
