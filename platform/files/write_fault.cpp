// Holds the process-wide write-fault hook that tests install to make writes fail.
#include "platform/files/write_fault.h"

#include <mutex>

#include "platform/files/files.h"

namespace files {
namespace {

std::mutex hook_mutex;
WriteFaultHook installed_hook;

}  // namespace

void set_write_fault_hook(WriteFaultHook hook) {
    std::lock_guard lock(hook_mutex);
    installed_hook = std::move(hook);
}

namespace detail {

bool write_refused(const std::string& path, int64_t offset, size_t size) {
    WriteFaultHook hook;
    {
        std::lock_guard lock(hook_mutex);
        hook = installed_hook;
    }
    return hook && hook(path, offset, size);
}

}  // namespace detail
}  // namespace files
