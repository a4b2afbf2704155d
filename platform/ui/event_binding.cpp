// The bindings live in one list; most runs have none, and a run of an event
// looks only at the bindings of its source.
#include "platform/ui/event_binding.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/runtime/case_blind.h"
#include "platform/ui/object.h"

namespace ui {

namespace {

struct Binding {
    const Object* source;
    std::weak_ptr<const rt::Object> source_alive;  // another object may take a dead one's address
    std::string event;
    std::weak_ptr<const rt::Object> owner;
    const Object* owner_identity;
    std::shared_ptr<std::function<void()>> handler;  // shared: a handler may unbind itself
};

std::vector<Binding>& bindings() {
    static std::vector<Binding> list;
    return list;
}

}  // namespace

void bind_event(Object& source, std::string_view event, const Object& owner,
                std::function<void()> handler) {
    std::erase_if(bindings(),
                  [](const Binding& b) { return b.source_alive.expired() || b.owner.expired(); });
    bindings().push_back(Binding{&source, source.weak_from_this(), std::string(event),
                                 owner.weak_from_this(), &owner,
                                 std::make_shared<std::function<void()>>(std::move(handler))});
}

void unbind_events(const Object& object) {
    std::erase_if(bindings(), [&](const Binding& b) {
        return b.source == &object || b.owner_identity == &object;
    });
}

int bound_handlers(const Object& source) {
    return int(std::count_if(bindings().begin(), bindings().end(), [&](const Binding& b) {
        return b.source == &source && !b.source_alive.expired();
    }));
}

void run_bound_handlers(const Object& source, std::string_view event) {
    if (bindings().empty()) return;
    std::vector<std::shared_ptr<std::function<void()>>> due;
    for (const Binding& b : bindings()) {
        if (b.source != &source || b.source_alive.expired() || !rt::same_name(b.event, event))
            continue;
        auto owner = b.owner.lock();
        if (owner && !owner->released()) due.push_back(b.handler);
    }
    for (auto& handler : due) (*handler)();
}

}  // namespace ui
