// Each browse column is an expression over the array, visible for the time
// of the browse as a private variable of a fresh unique name, subscripted by
// the cursor's record number.
#include "proclib/browse_array.h"

#include <algorithm>

#include "platform/runtime/codepage.h"
#include "platform/runtime/unique_name.h"
#include "platform/runtime/variables.h"
#include "platform/table/table.h"
#include "platform/ui/browse_window.h"
#include "platform/ui/window_wait.h"
#include "proclib/arguments.h"

namespace proclib {

namespace {

constexpr const char* kCursor = "BrowArray";

// Column k's title: the character k places after the one before "A".
std::string column_title(size_t k) {
    return rt::chr(uint8_t(std::min<size_t>(size_t('A') - 1 + k, 255)));
}

}  // namespace

bool BrowArray(const rt::Value& taarray, const rt::Value& tlkeep) {
    if (taarray.kind() != rt::Kind::Array || !taarray.as_array() ||
        taarray.as_array()->count() == 0)
        return false;
    rt::Array& a = *taarray.as_array();
    table::Session& s = table::Session::current();
    const int saved = s.current_area();
    if (const int open = s.area_of(kCursor)) s.close(open);

    const bool one_dimensional = !a.two_dimensional();
    const size_t rows = one_dimensional ? a.count() : a.rows();
    if (one_dimensional) a.redimension(rows, 1);
    const size_t cols = a.cols();

    const int area = s.create("", kCursor, {{"icount", 'I'}}, 0);
    if (table::Table* cursor = area ? s.table(area) : nullptr) {
        rt::Object row;
        row.add_property("icount", rt::Value(0));
        for (size_t r = 1; r <= rows; ++r) {
            row.set_property("icount", rt::Value(int64_t(r)));
            if (!cursor->insert_from(row)) break;
        }
        cursor->go_top();
        rt::PrivateFrame frame;
        const std::string name = rt::unique_name();
        frame.declare(name, taarray);
        ui::BrowseOptions options{.alias = kCursor};
        for (size_t k = 1; k <= cols; ++k)
            options.columns.push_back(
                {column_title(k), name + "[RECNO(), " + std::to_string(k) + "]"});
        if (auto window = ui::open_browse(options)) ui::wait_until_closed(*window);
        if (!is_true(tlkeep)) s.close(area);
    }
    s.select(saved);
    if (one_dimensional) a.redimension(rows);
    return true;
}

}  // namespace proclib
