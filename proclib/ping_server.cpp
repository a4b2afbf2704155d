// PingServer through its wrapper, forcing a connection.
#include "proclib/api_wrappers.h"
#include "proclib/system_services.h"

namespace proclib {

namespace {
constexpr int kForceConnection = 1;
}

bool PingServer(const rt::Value& tcurl) {
    return InternetCheckConnection(tcurl, kForceConnection, 0) != 0;
}

}  // namespace proclib
