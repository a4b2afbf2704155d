// The property listing of the run time, sorted by name.
#include "proclib/object_array.h"

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/runtime/codepage.h"
#include "platform/ui/object_listing.h"
#include "proclib/type_checks.h"

namespace proclib {

// Gathers the listed properties as pairs of upper-case name and value, sorts them, and writes them
// into the array in rows counted from 1. taarray is touched only after the checks for an object
// and for at least one property have passed.
void SaveObjInArray(const rt::Value& toobject, rt::Value& taarray) {
    if (!is_object(toobject)) return;
    std::vector<std::pair<std::string, rt::Value>> rows;
    for (ui::ListedProperty& p : ui::list_properties(*toobject.as_object()))
        rows.emplace_back(rt::upper(p.name), std::move(p.value));
    if (rows.empty()) return;
    // Names that become equal in upper case have no fixed order among themselves, as std::sort is
    // not stable.
    std::sort(rows.begin(), rows.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    if (taarray.kind() != rt::Kind::Array || !taarray.as_array())
        taarray = rt::Value(std::make_shared<rt::Array>());
    rt::Array& a = *taarray.as_array();
    a.redimension(rows.size(), 2);
    for (size_t r = 0; r < rows.size(); ++r) {
        a.at(r + 1, 1) = rt::Value(rows[r].first);
        a.at(r + 1, 2) = std::move(rows[r].second);
    }
}

}  // namespace proclib
