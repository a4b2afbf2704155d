// The live list keeps each object with the number of its making, so that an
// object enters and leaves at the cost of one hash step and a listing comes
// out in the order of making.
#include "platform/ui/live_objects.h"

#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <utility>

#include "platform/ui/object.h"

namespace ui {

namespace {

struct LiveList {
    std::unordered_map<Object*, uint64_t> made;
    uint64_t next = 0;
};

// Left to the end of the process: objects still alive then leave it late.
LiveList& list() {
    static auto* l = new LiveList;
    return *l;
}

}  // namespace

namespace live_list {
void enter(Object* o) {
    list().made.emplace(o, list().next++);
}
void leave(Object* o) {
    list().made.erase(o);
}
}  // namespace live_list

std::vector<Object*> live_objects() {
    std::vector<std::pair<uint64_t, Object*>> order;
    order.reserve(list().made.size());
    for (const auto& [o, n] : list().made)
        if (!o->released()) order.emplace_back(n, o);
    std::sort(order.begin(), order.end());
    std::vector<Object*> objects;
    objects.reserve(order.size());
    for (const auto& entry : order) objects.push_back(entry.second);
    return objects;
}

}  // namespace ui
