// The system functions on the network: reachability, and drive letters
// connected to shares. A share is connected only when it is mounted already;
// the password is not used, kept or passed anywhere.
#include <variant>

#include "platform/os/drives.h"
#include "platform/os/last_error.h"
#include "platform/os/reachability.h"
#include "platform/os/system_arguments.h"
#include "platform/os/system_calls.h"

namespace os::calls {

namespace {

// The share a drive argument is connected to, or the error that says why not.
std::variant<std::string, int32_t> connected_share(const rt::Arguments& a, size_t i) {
    const auto letter = drive_letter(text_argument(a, i));
    if (!letter) return kErrorBadDevice;
    const auto drive = mapped_drive(*letter);
    if (!drive || drive->share.empty()) return kErrorNotConnected;
    return drive->share;
}

}  // namespace

rt::Value internet_check_connection(rt::Arguments& a) {
    const auto at = endpoint_of(text_argument(a, 0));
    if (!at) return failed_call(kErrorInternetInvalidUrl);
    if (!can_connect(*at, kConnectTimeoutSeconds)) return failed_call(kErrorInternetCannotConnect);
    return rt::Value(1);
}

rt::Value wnet_add_connection(rt::Arguments& a) {
    const std::string share = text_argument(a, 0);
    const auto letter = drive_letter(text_argument(a, 2));
    if (!letter) return failed_call(kErrorBadDevice, kErrorBadDevice);
    if (mapped_drive(*letter)) return failed_call(kErrorAlreadyAssigned, kErrorAlreadyAssigned);
    const auto folder = mounted_share(share);
    if (!folder) return failed_call(kErrorNoNetOrBadPath, kErrorNoNetOrBadPath);
    map_drive(*letter, {*folder, share});
    return rt::Value(0);
}

// Without force, a drive with files open on it stays connected.
rt::Value wnet_cancel_connection(rt::Arguments& a) {
    const auto share = connected_share(a, 0);
    if (const int32_t* error = std::get_if<int32_t>(&share)) return failed_call(*error, *error);
    const char letter = *drive_letter(text_argument(a, 0));
    if (integer_argument(a, 1) == 0 && files_open_under(mapped_drive(letter)->folder))
        return failed_call(kErrorOpenFiles, kErrorOpenFiles);
    unmap_drive(letter);
    return rt::Value(0);
}

rt::Value wnet_get_connection(rt::Arguments& a) {
    const auto share = connected_share(a, 0);
    if (const int32_t* error = std::get_if<int32_t>(&share)) return failed_call(*error, *error);
    const std::string& name = std::get<std::string>(share);
    const int32_t needed = int32_t(name.size() + 1);
    if (integer_argument(a, 2) < needed || !fill_buffer(a, 1, name)) {
        set_integer(a, 2, needed);
        return failed_call(kErrorMoreData, kErrorMoreData);
    }
    return rt::Value(0);
}

}  // namespace os::calls
