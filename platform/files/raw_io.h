// Opening regular files, and positioned reads and writes on their descriptors,
// retried until complete.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace files::detail {

// A descriptor for a regular file, or -1; never waits on a pipe or device.
int open_regular(const std::string& path, int flags);

// Up to `count` bytes from `offset`; fewer at the end of the file or on an error.
std::string read_at(int fd, size_t count, int64_t offset);
// Bytes written from `offset`; fewer when the system refuses the rest.
size_t write_at(int fd, std::string_view bytes, int64_t offset);
// Bytes written at the end of a descriptor opened for appending.
size_t append(int fd, std::string_view bytes);

}  // namespace files::detail
