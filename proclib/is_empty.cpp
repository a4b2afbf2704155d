// The emptiness test.
#include "proclib/is_empty.h"

namespace proclib {

bool isEMPTY(const rt::Value& v) {
    return v.is_null() || v.is_empty();
}

}  // namespace proclib
