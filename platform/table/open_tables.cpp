// Process-wide registry of open table files.
#include "platform/table/open_tables.h"

#include <mutex>
#include <set>
#include <utility>

namespace table {

namespace {

// The set is built on the first call, which C++ makes thread-safe, so it is ready whenever a table
// is first opened.
std::mutex& registry_mutex() {
    static std::mutex m;
    return m;
}

std::set<std::pair<dev_t, ino_t>>& registry() {
    static std::set<std::pair<dev_t, ino_t>> r;
    return r;
}

}  // namespace

bool open_tables::add(dev_t device, ino_t inode) {
    std::lock_guard lock(registry_mutex());
    // Test and insertion share one lock, so of two threads adding the same pair only one gets
    // true.
    return registry().emplace(device, inode).second;
}

void open_tables::remove(dev_t device, ino_t inode) {
    std::lock_guard lock(registry_mutex());
    registry().erase({device, inode});
}

bool open_tables::contains(dev_t device, ino_t inode) {
    std::lock_guard lock(registry_mutex());
    return registry().count({device, inode}) > 0;
}

}  // namespace table
