// Test seam: a hook asked before every read, write, size change, space
// reservation, flush, rename, link, removal and creation of this layer, which can make it fail with
// a chosen system error number, as if the system had refused it, or end the run there as a crash
// would.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace files {

enum class Operation { Read, Write, Resize, Reserve, Flush, Rename, Link, Remove, Create };

struct Attempt {
    Operation operation;
    std::string path;    // the file as opened or named (the source of a rename)
    int64_t offset = 0;  // reads, writes and reservations: where; resizes: the new size
    size_t size = 0;     // reads, writes and reservations: how many bytes
    std::string to;      // renames and links: the new name
};

// The hook's answer that stops the process there: this attempt and every
// later one fail with EIO until a hook is set again, so the files stay as a
// crash at that instant leaves them.
inline constexpr int kCrash = -1;

// Gives the errno the attempt fails with, 0 to let it run. Nothing of a
// refused attempt is done. An empty function removes the hook.
using FaultHook = std::function<int(const Attempt&)>;
void set_fault_hook(FaultHook hook);

namespace detail {
// The errno the installed hook gives for the attempt, 0 without a hook.
int refusal(Operation operation, const std::string& path, int64_t offset = 0, size_t size = 0,
            const std::string& to = {});
}  // namespace detail

}  // namespace files
