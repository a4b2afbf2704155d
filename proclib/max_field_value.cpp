// The limit from the field's descriptor, with the messages in the plain box.
#include "proclib/max_field_value.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "platform/table/table.h"
#include "platform/ui/message_box.h"
#include "proclib/arguments.h"

namespace proclib {

namespace {

rt::Value refused(const std::string& text) {
    ui::message_box(text, 4144, "Lumerant", 60000);
    return rt::Value(0);
}

}  // namespace

rt::Value GetMaxFieldValue(const rt::Value& tcalias, const rt::Value& tcfield) {
    const std::string alias = text_or_empty(tcalias);
    const std::string field = text_or_empty(tcfield);
    table::Session& session = table::Session::current();
    const int area = alias.empty() ? 0 : session.area_of(alias);
    if (!area) return refused("Maxfieldval - Tabelle " + alias + "nicht geladen!");
    const table::Field* f = session.table(area)->find_field(field);
    if (!f)
        return refused("Maxfieldval - Feld " + field + " in Tabelle " + alias + " nicht gefunden!");
    if (std::string_view("YBFIN").find(f->type) == std::string_view::npos)
        return refused("Maxfieldval - Feld " + field + " in Tabelle " + alias +
                       " nicht numerisch!");
    const int w = f->width, d = f->decimals;
    if (d == 0) return rt::Value(std::pow(10.0, w) - 1, 0);
    // w - d - 1 nines, the point, d nines: one division keeps it exact.
    const int nines = std::max(w - 1, d);
    return rt::Value((std::pow(10.0, nines) - 1) / std::pow(10.0, d), d);
}

}  // namespace proclib
