// jPlaysound: the procedure's flags as the system's sound flags.
#include "proclib/api_wrappers.h"
#include "proclib/arguments.h"
#include "proclib/system_services.h"

namespace proclib {

namespace {

constexpr int kAsync = 0x1;
constexpr int kNoDefault = 0x2;  // a sound not found stays silent
constexpr int kApplication = 0x80;
constexpr int kFileName = 0x20000;

}  // namespace

int jPlaysound(const rt::Value& tcsound, const rt::Value& tnflags) {
    const int64_t flags = whole_or(tnflags, 0);
    int system = (flags & 2) ? 0 : kAsync;
    system += (flags & 1) ? kFileName + kNoDefault : kApplication + kNoDefault;
    return PlaySound(tcsound, 0, system);
}

}  // namespace proclib
