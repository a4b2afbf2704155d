// Holds the process-wide fault hook that tests install to make file
// operations fail.
#include "platform/files/fault_seam.h"

#include <cerrno>
#include <mutex>

namespace files {
namespace {

std::mutex hook_mutex;
FaultHook installed_hook;
bool crashed = false;

}  // namespace

void set_fault_hook(FaultHook hook) {
    std::lock_guard lock(hook_mutex);
    installed_hook = std::move(hook);
    crashed = false;
}

namespace detail {

int refusal(Operation operation, const std::string& path, int64_t offset, size_t size,
            const std::string& to) {
    FaultHook hook;
    {
        std::lock_guard lock(hook_mutex);
        if (crashed) return EIO;
        hook = installed_hook;
    }
    const int answer = hook ? hook(Attempt{operation, path, offset, size, to}) : 0;
    if (answer != kCrash) return answer;
    std::lock_guard lock(hook_mutex);
    crashed = true;
    return EIO;
}

}  // namespace detail
}  // namespace files
