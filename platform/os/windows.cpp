// Window handles in one table of guarded pointers.
#include "platform/os/windows.h"

#include <QPointer>
#include <QWidget>
#include <map>
#include <mutex>

namespace os {

namespace {

struct Handles {
    std::mutex mutex;
    std::map<int32_t, QPointer<QWidget>> windows;
    int32_t next = 0x10010;  // clear of the small numbers that mean "none" or a default
};

Handles& handles() {
    static Handles h;
    return h;
}

}  // namespace

int32_t window_handle(QWidget* window) {
    if (!window) return 0;
    Handles& h = handles();
    std::lock_guard lock(h.mutex);
    for (auto it = h.windows.begin(); it != h.windows.end();) {
        if (it->second == window) return it->first;
        it = it->second.isNull() ? h.windows.erase(it) : std::next(it);
    }
    const int32_t handle = h.next;
    h.next += 4;
    h.windows.emplace(handle, window);
    return handle;
}

QWidget* window_of(int32_t handle) {
    Handles& h = handles();
    std::lock_guard lock(h.mutex);
    auto it = h.windows.find(handle);
    return it == h.windows.end() ? nullptr : it->second.data();
}

}  // namespace os
