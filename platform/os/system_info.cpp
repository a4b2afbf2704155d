// System information from the kernel (sysinfo, sysconf, statvfs, /proc), the
// resolver and the environment.
#include "platform/os/system_info.h"

#include <malloc.h>
#include <netdb.h>
#include <sys/statvfs.h>
#include <sys/sysinfo.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <memory>

#include "platform/os/names.h"

namespace os {

namespace {

// Field n (0 = total size, 1 = resident) of /proc/self/statm, in bytes.
uint64_t statm_bytes(int n) {
    // The kernel gives these sizes in pages, total first and resident second.
    std::ifstream statm("/proc/self/statm");
    uint64_t pages[2] = {};
    statm >> pages[0] >> pages[1];
    // A failed open or read leaves the stream false and gives 0. With 4096-byte pages, 300 pages
    // give 1228800.
    return statm ? pages[n] * uint64_t(::sysconf(_SC_PAGESIZE)) : 0;
}

#if defined(__x86_64__)
constexpr uint32_t kArchitecture = 9, kProcessorType = 8664;
#elif defined(__i386__)
constexpr uint32_t kArchitecture = 0, kProcessorType = 586;
#elif defined(__aarch64__)
constexpr uint32_t kArchitecture = 12, kProcessorType = 0;
#else
constexpr uint32_t kArchitecture = 0xFFFF, kProcessorType = 0;
#endif

}  // namespace

// Falls back to the plain host name when the resolver fails or gives no canonical name; nullopt
// means that even the host name is unknown.
std::optional<std::string> full_dns_name() {
    const std::optional<std::string> host = host_name();
    if (!host) return std::nullopt;
    addrinfo hints{};
    // Without this flag getaddrinfo leaves ai_canonname null.
    hints.ai_flags = AI_CANONNAME;
    addrinfo* found = nullptr;
    if (::getaddrinfo(host->c_str(), nullptr, &hints, &found) != 0) return host;
    // Frees the list on every return below. The canonical name lives in that list, so it is copied
    // into a string before the list goes.
    std::unique_ptr<addrinfo, decltype(&::freeaddrinfo)> owned(found, ::freeaddrinfo);
    if (!found || !found->ai_canonname || !*found->ai_canonname) return host;
    return std::string(found->ai_canonname);
}

std::optional<std::string> dns_domain() {
    const std::optional<std::string> full = full_dns_name();
    if (!full) return std::nullopt;
    const size_t dot = full->find('.');
    // "pc.example.org" gives "example.org"; "pc" gives an empty string.
    return dot == std::string::npos ? std::string() : full->substr(dot + 1);
}

std::string system_name() {
    utsname u{};
    return ::uname(&u) == 0 ? std::string(u.sysname) : std::string();
}

MemoryStatus memory_status() {
    MemoryStatus m;
    struct sysinfo si {};
    if (::sysinfo(&si) != 0) return m;
    // sysinfo counts memory in units of mem_unit bytes; a unit of 0 is taken as 1.
    const uint64_t unit = si.mem_unit ? si.mem_unit : 1;
    m.total_physical = uint64_t(si.totalram) * unit;
    // Buffers count as available, which lowers the load: with 8 GiB in total and 2 GiB available
    // it is (8 - 2) * 100 / 8 = 75 percent.
    m.available_physical = (uint64_t(si.freeram) + uint64_t(si.bufferram)) * unit;
    m.total_paging = m.total_physical + uint64_t(si.totalswap) * unit;
    m.available_paging = m.available_physical + uint64_t(si.freeswap) * unit;
    if (m.total_physical)
        m.load_percent = (m.total_physical - m.available_physical) * 100 / m.total_physical;
    const ProcessorInfo p = processor_info();
    // Both addresses belong to the range, hence the 1 added.
    m.total_virtual = p.highest_address - p.lowest_address + 1;
    const uint64_t used = own_virtual_bytes();
    // The comparison keeps the unsigned subtraction from wrapping to a huge number.
    m.available_virtual = used < m.total_virtual ? m.total_virtual - used : 0;
    return m;
}

uint64_t own_resident_bytes() {
    return statm_bytes(1);
}

uint64_t own_virtual_bytes() {
    return statm_bytes(0);
}

void trim_memory() {
    ::malloc_trim(0);
}

ProcessorInfo processor_info() {
    ProcessorInfo p;
    p.architecture = kArchitecture;
    p.type = kProcessorType;
    p.page_size = uint64_t(::sysconf(_SC_PAGESIZE));
    p.allocation_granularity = p.page_size;
    p.lowest_address = 0x10000;
    // Follows the pointer size of this build, not the machine: a 32-bit program on a 64-bit kernel
    // gets the lower limit.
    p.highest_address = sizeof(void*) == 8 ? 0x7FFFFFFFFFFFull : 0xBFFFFFFFull;
    const long online = ::sysconf(_SC_NPROCESSORS_ONLN);
    p.processors = online > 0 ? uint32_t(online) : 1;
    // Shifting by 64 or more is undefined, so 64 processors and up get a full mask. Four
    // processors give 0xF.
    p.processor_mask = p.processors >= 64 ? ~uint64_t(0) : (uint64_t(1) << p.processors) - 1;
    return p;
}

std::optional<DiskSpace> disk_space(const std::string& folder) {
    struct statvfs s {};
    if (folder.empty() || ::statvfs(folder.c_str(), &s) != 0) return std::nullopt;
    // statvfs counts blocks in fragments of f_frsize bytes; f_bsize serves only when that is 0.
    const uint64_t unit = s.f_frsize ? s.f_frsize : s.f_bsize;
    // f_bavail leaves out blocks reserved for privileged users, which f_bfree includes, so the
    // caller's free space can be the smaller one.
    return DiskSpace{uint64_t(s.f_bavail) * unit, uint64_t(s.f_blocks) * unit,
                     uint64_t(s.f_bfree) * unit};
}

bool remote_desktop_session() {
    const char* xrdp = std::getenv("XRDP_SESSION");
    // A variable that is set but empty counts as no session.
    return xrdp && *xrdp;
}

}  // namespace os
