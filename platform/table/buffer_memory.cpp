// One setting for the process, as the engine's other settings.
#include "platform/table/buffer_memory.h"

#include <atomic>

namespace table {

namespace {
std::atomic<int64_t> foreground{0};
std::atomic<int64_t> background{0};
}  // namespace

BufferMemory buffer_memory() {
    return {foreground.load(), background.load()};
}

void set_buffer_memory(BufferMemory amounts) {
    foreground.store(amounts.foreground);
    background.store(amounts.background);
}

}  // namespace table
