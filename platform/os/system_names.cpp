// The system functions on names and on the process itself.
#include <chrono>
#include <thread>

#include "platform/os/last_error.h"
#include "platform/os/names.h"
#include "platform/os/system_arguments.h"
#include "platform/os/system_calls.h"
#include "platform/os/system_info.h"

namespace os::calls {

namespace {

// A name into the buffer argument, with the size argument as its capacity.
// On success the size becomes the name's length, plus its NUL when
// nul_counted; when the name does not fit it becomes the capacity needed.
rt::Value name_into_buffer(rt::Arguments& a, size_t buffer, const std::optional<std::string>& name,
                           bool nul_counted, int32_t overflow) {
    const size_t size = buffer + 1;
    if (!name) {
        set_last_error(kErrorFileNotFound);
        return rt::Value(0);
    }
    const int32_t capacity = integer_argument(a, size);
    if (capacity < 0 || name->size() + 1 > size_t(capacity) || !fill_buffer(a, buffer, *name)) {
        set_integer(a, size, int32_t(name->size() + 1));
        set_last_error(overflow);
        return rt::Value(0);
    }
    set_integer(a, size, int32_t(name->size() + (nul_counted ? 1 : 0)));
    return rt::Value(1);
}

}  // namespace

rt::Value get_computer_name(rt::Arguments& a) {
    return name_into_buffer(a, 0, host_name(), false, kErrorBufferOverflow);
}

rt::Value get_user_name(rt::Arguments& a) {
    return name_into_buffer(a, 0, login_name(), true, kErrorInsufficientBuffer);
}

rt::Value get_computer_name_ex(rt::Arguments& a) {
    // Formats 4 to 7 name the physical computer, which is this one.
    switch (integer_argument(a, 0)) {
        case 0:
        case 1:
        case 4:
        case 5:
            return name_into_buffer(a, 1, host_name(), false, kErrorMoreData);
        case 2:
        case 6:
            return name_into_buffer(a, 1, dns_domain(), false, kErrorMoreData);
        case 3:
        case 7:
            return name_into_buffer(a, 1, full_dns_name(), false, kErrorMoreData);
        default:
            set_last_error(kErrorInvalidParameter);
            return rt::Value(0);
    }
}

rt::Value get_computer_object_name(rt::Arguments&) {
    // A host of this system belongs to no directory domain.
    set_last_error(kErrorCantAccessDomainInfo);
    return rt::Value(0);
}

rt::Value get_last_error(rt::Arguments&) {
    return rt::Value(int(last_error()));
}

rt::Value sleep(rt::Arguments& a) {
    const int32_t ms = integer_argument(a, 0);
    if (ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    return rt::Value(0);
}

}  // namespace os::calls
