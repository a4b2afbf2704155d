// The table engine's buffer memory settings: how many bytes it may hold for
// work in the foreground and in the background. 0 leaves the engine's own
// amount.
#pragma once

#include <cstdint>

namespace table {

struct BufferMemory {
    int64_t foreground = 0;
    int64_t background = 0;
};

BufferMemory buffer_memory();
void set_buffer_memory(BufferMemory amounts);

}  // namespace table
