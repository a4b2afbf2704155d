// Today's date and the test date.
#include "proclib/current_date.h"

#include "platform/runtime/clock.h"
#include "proclib/arguments.h"
#include "proclib/host_objects.h"

namespace proclib {

// Chooses between the clock and the host's test values: while the ltestdate flag is set, a test
// property that is found is returned as it stands, otherwise the clock answers.
rt::Value jAktDATE(const rt::Value& tnkind) {
    const bool date = omitted(tnkind) || (is_number(tnkind) && tnkind.as_number() == 1);
    if (host::flag(host::kConfig, "ltestdate")) {
        if (auto test = host::property(host::kAppConfig, date ? "dtestdate" : "ttestdatetime"))
            return *test;
    }
    return date ? rt::Value(rt::today()) : rt::Value(rt::now());
}

}  // namespace proclib
