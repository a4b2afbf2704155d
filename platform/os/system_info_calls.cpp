// The system functions on memory, the processor, disks and the own process.
// Their blocks hold 32-bit fields, which saturate at 0xFFFFFFFF, and 64-bit
// ones, all little-endian.
#include <initializer_list>

#include "platform/os/drives.h"
#include "platform/os/last_error.h"
#include "platform/os/system_arguments.h"
#include "platform/os/system_calls.h"
#include "platform/os/system_info.h"

namespace os::calls {

namespace {

constexpr int32_t kCurrentProcess = -1;  // the pseudo handle of the own process

std::string fields32(std::initializer_list<uint64_t> values) {
    std::string block;
    for (uint64_t v : values) block += little_endian(v, 4);
    return block;
}

// The folder a drive ("X:", "X:\", "X:\sub") or a path stands for; nullopt
// for a letter the drive map does not hold.
std::optional<std::string> folder_of(const std::string& path) {
    if (path.size() < 2) return path.empty() ? std::nullopt : std::optional(path);
    const auto letter = drive_letter(std::string_view(path).substr(0, 2));
    if (!letter) return path;
    const auto drive = mapped_drive(*letter);
    if (!drive) return std::nullopt;
    std::string rest = path.substr(2);
    for (char& c : rest)
        if (c == '\\') c = '/';
    return rest.empty() ? drive->folder : drive->folder + "/" + rest;
}

}  // namespace

rt::Value global_memory_status(rt::Arguments& a) {
    const MemoryStatus m = memory_status();
    const std::string block =
        fields32({32, m.load_percent, m.total_physical, m.available_physical, m.total_paging,
                  m.available_paging, m.total_virtual, m.available_virtual});
    if (!fill_block(a, 0, block)) set_last_error(kErrorInvalidParameter);
    return rt::Value();
}

rt::Value get_system_info(rt::Arguments& a) {
    const ProcessorInfo p = processor_info();
    const std::string block =
        fields32({p.architecture, p.page_size, p.lowest_address, p.highest_address,
                  p.processor_mask, p.processors, p.type, p.allocation_granularity, 0});
    if (!fill_block(a, 0, block)) set_last_error(kErrorInvalidParameter);
    return rt::Value();
}

rt::Value get_disk_free_space_ex(rt::Arguments& a) {
    const auto folder = folder_of(text_argument(a, 0));
    const auto space = folder ? disk_space(*folder) : std::nullopt;
    if (!space) return failed_call(kErrorPathNotFound);
    // A block left out (not a block) is not asked for, as a null pointer.
    fill_block(a, 1, little_endian(space->free_to_caller, 8));
    fill_block(a, 2, little_endian(space->total, 8));
    fill_block(a, 3, little_endian(space->total_free, 8));
    return rt::Value(1);
}

rt::Value get_current_process(rt::Arguments&) {
    return rt::Value(int(kCurrentProcess));
}

rt::Value set_process_working_set_size(rt::Arguments& a) {
    if (integer_argument(a, 0) != kCurrentProcess) return failed_call(kErrorInvalidParameter);
    if (integer_argument(a, 1) == -1 && integer_argument(a, 2) == -1) trim_memory();
    return rt::Value(1);
}

}  // namespace os::calls
