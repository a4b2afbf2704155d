// Holds the process-wide fault hook that tests install to make file
// operations fail.
#include "platform/files/fault_seam.h"

#include <mutex>

namespace files {
namespace {

std::mutex hook_mutex;
FaultHook installed_hook;

}  // namespace

void set_fault_hook(FaultHook hook) {
    std::lock_guard lock(hook_mutex);
    installed_hook = std::move(hook);
}

namespace detail {

int refusal(Operation operation, const std::string& path, int64_t offset, size_t size,
            const std::string& to) {
    FaultHook hook;
    {
        std::lock_guard lock(hook_mutex);
        hook = installed_hook;
    }
    return hook ? hook(Attempt{operation, path, offset, size, to}) : 0;
}

}  // namespace detail
}  // namespace files
