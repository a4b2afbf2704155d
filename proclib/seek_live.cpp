// The seek in the tag, then the search for a live row in its order.
#include "proclib/seek_live.h"

#include <optional>
#include <string>

#include "platform/runtime/error.h"
#include "platform/table/table.h"
#include "proclib/arguments.h"
#include "proclib/kept_area.h"

namespace proclib {

namespace {

bool is_deleted_row(table::Table& t) {
    const rt::Value mark = t.field("loesch");
    return is_number(mark) && mark.as_number() == 1;
}

// From the top of the tag's order, the first live row whose field equals the
// value; the table's order is set back afterwards, a failure to do so passed over.
bool live_row(table::Table& t, const std::string& tag, const std::string& field,
              const rt::Value& value) {
    const std::string order_before = t.order();
    const bool descending_before = t.order_descending();
    bool found = false;
    if (t.set_order(tag)) {
        found = t.locate([&]() -> std::optional<bool> {
            const rt::Value mark = t.field("loesch");
            const std::optional<bool> same = rt::equals(t.field(field), value);
            return same.value_or(false) && is_number(mark) && mark.as_number() == 0;
        });
    }
    rt::error_of([&] { t.set_order(order_before, descending_before); });
    return found;
}

}  // namespace

bool jSeekLoesch(const rt::Value& tvalue, const rt::Value& tcalias, const rt::Value& tctag,
                 const rt::Value& tcfield) {
    KeptArea kept(false);
    table::Session& session = table::Session::current();
    if (!session.select(text_or_empty(tcalias))) return false;
    table::Table& t = *session.table();
    const std::string tag = text_or_empty(tctag);
    const std::string field =
        is_text(tcfield) && !tcfield.as_text().empty() ? tcfield.as_text() : tag;
    if (!t.seek_in(tag, tvalue)) return false;
    if (!is_deleted_row(t)) return true;
    return live_row(t, tag, field, tvalue);
}

}  // namespace proclib
