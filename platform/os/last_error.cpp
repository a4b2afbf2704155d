// The per-thread last system error.
#include "platform/os/last_error.h"

#include <cerrno>

namespace os {

namespace {
// Holds one error number per thread, 0 until set, and translates errno values without storing the
// result.
thread_local int32_t current = 0;
}

int32_t last_error() {
    return current;
}

void set_last_error(int32_t number) {
    current = number;
}

int32_t error_for_errno(int errno_value) {
    switch (errno_value) {
        case ENOENT:
            return kErrorFileNotFound;
        case ENOTDIR:
            return kErrorPathNotFound;
        case EEXIST:
            return kErrorAlreadyExists;
        default:
            // Any errno not listed, ENOSPC as much as EACCES, comes out as 5.
            return kErrorAccessDenied;
    }
}

}  // namespace os
