// Process-wide registry of open table files, and the installed index opener.
#include "platform/table/open_tables.h"

#include <mutex>
#include <set>
#include <utility>

#include "platform/table/index_hooks.h"

namespace table {

namespace {

std::mutex& registry_mutex() {
    static std::mutex m;
    return m;
}

std::set<std::pair<dev_t, ino_t>>& registry() {
    static std::set<std::pair<dev_t, ino_t>> r;
    return r;
}

StructuralIndexOpener& opener() {
    static StructuralIndexOpener o;
    return o;
}

}  // namespace

bool open_tables::add(dev_t device, ino_t inode) {
    std::lock_guard lock(registry_mutex());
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

void set_structural_index_opener(StructuralIndexOpener o) {
    opener() = std::move(o);
}

const StructuralIndexOpener& structural_index_opener() {
    return opener();
}

}  // namespace table
