// The running minimum under the language's comparison.
#include "proclib/min_not_empty.h"

namespace proclib {

rt::Value jMinNotEmpty(const std::vector<rt::Value>& values) {
    if (values.empty()) return rt::Value("");
    rt::Value smallest = values.front();
    for (size_t i = 1; i < values.size(); ++i) {
        const rt::Value& v = values[i];
        if (!v.is_empty() && rt::compare(v, smallest).value_or(0) < 0) smallest = v;
    }
    return smallest;
}

}  // namespace proclib
