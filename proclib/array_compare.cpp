// The binary search halves the distance to the bound it moves towards,
// rounded up, and ends at a position it compared already; the bounds are
// compared positions, so it keeps only those (a few dozen at most).
#include "proclib/array_compare.h"

#include <algorithm>
#include <vector>

namespace proclib {

namespace {

char type_of(const rt::Value& v) {
    const char letter = v.type_letter();
    return letter == 'I' ? 'N' : letter;
}

}  // namespace

bool CompArray(const rt::Value& tarray1, const rt::Value& tarray2) {
    if (tarray1.kind() != rt::Kind::Array || tarray2.kind() != rt::Kind::Array) return false;
    const rt::ArrayRef a = tarray1.as_array(), b = tarray2.as_array();
    if (!a || !b || a->count() != b->count()) return false;
    for (size_t i = 1; i <= a->count(); ++i) {
        if (type_of(a->at(i)) != type_of(b->at(i))) return false;
        if (rt::equals(a->at(i), b->at(i)) != std::optional<bool>(true)) return false;
    }
    return true;
}

size_t BINASCAN(const rt::Value& taarray, const rt::Value& tcsearch) {
    if (taarray.kind() != rt::Kind::Array || !taarray.as_array()) return 0;
    const rt::Array& a = *taarray.as_array();
    const size_t n = a.count();
    if (n == 0) return 0;
    size_t low = 1, high = n, probe = (n + 1) / 2;
    std::vector<size_t> compared;
    while (std::find(compared.begin(), compared.end(), probe) == compared.end()) {
        const std::optional<int> order = rt::compare(a.at(probe), tcsearch);
        if (order == 0) return probe;
        compared.push_back(probe);
        if (order && *order < 0) {
            low = probe;
            probe += (high - probe + 1) / 2;
        } else {
            high = probe;
            probe -= (probe - low + 1) / 2;
        }
    }
    return 0;
}

}  // namespace proclib
