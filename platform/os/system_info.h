// What the system tells about itself: names in the resolver, memory, the
// processor, free disk space, the own process's memory, and whether the
// session is a remote desktop.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace os {

// The host's fully qualified name as the resolver gives it, and its domain
// (the part after the first dot; empty when the name has none).
std::optional<std::string> full_dns_name();
std::optional<std::string> dns_domain();

// The system's name, without the kernel's version: that numbering is not the
// one the generations of other systems are told by.
std::string system_name();

struct MemoryStatus {
    uint64_t load_percent = 0;
    uint64_t total_physical = 0, available_physical = 0;
    uint64_t total_paging = 0, available_paging = 0;  // memory and swap together
    uint64_t total_virtual = 0, available_virtual = 0;
};
MemoryStatus memory_status();

// The own process's resident and virtual size in bytes.
uint64_t own_resident_bytes();
uint64_t own_virtual_bytes();
// Gives memory the allocator holds free back to the system.
void trim_memory();

struct ProcessorInfo {
    uint32_t architecture = 0;  // 0 x86, 9 x86-64, 12 ARM64, 0xFFFF other
    uint32_t type = 0;          // 586 x86, 8664 x86-64, else 0
    uint64_t page_size = 0;
    uint64_t lowest_address = 0, highest_address = 0;  // of the application's memory
    uint64_t processor_mask = 0;
    uint32_t processors = 0;
    uint64_t allocation_granularity = 0;
};
ProcessorInfo processor_info();

struct DiskSpace {
    uint64_t free_to_caller = 0, total = 0, total_free = 0;
};
// nullopt when the folder cannot be asked.
std::optional<DiskSpace> disk_space(const std::string& folder);

// A remote-desktop session of this system's kind (XRDP_SESSION set).
bool remote_desktop_session();

}  // namespace os
