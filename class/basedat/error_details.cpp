// The details of the error being handled, from the run time's last error.
#include "class/basedat/error_details.h"

#include <memory>

#include "platform/runtime/error.h"

namespace basedat {

// Supplies error details as rows and copies such rows into a run-time array. The last error is
// used only when its number matches, so details of another error are not mixed in; the fallback
// row leaves *source untouched.
std::vector<std::vector<rt::Value>> detail_rows(int number, std::string* source) {
    if (std::optional<rt::Error> last = rt::last_error(); last && last->number == number) {
        *source = last->source;
        return last->details();
    }
    std::vector<rt::Value> row(kDetailColumns, rt::Value());
    row[0] = rt::Value(double(number), 0);
    row[1] = rt::Value(rt::standard_message(number));
    return {row};
}

rt::ArrayRef details_array(const std::vector<std::vector<rt::Value>>& rows) {
    // Array cells count from 1, the rows from 0. Cells beyond the seventh are dropped, and those a
    // short row lacks are not written.
    auto a = std::make_shared<rt::Array>(rows.size(), kDetailColumns);
    for (size_t r = 0; r < rows.size(); ++r)
        for (size_t c = 0; c < rows[r].size() && c < size_t(kDetailColumns); ++c)
            a->at(r + 1, c + 1) = rows[r][c];
    return a;
}

}  // namespace basedat
