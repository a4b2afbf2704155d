// The numbered fault for a failed system call on a file: the number says what
// happened, the message names the file, the system's reason and the offset.
#pragma once

#include <cstdint>
#include <string>

#include "platform/runtime/error.h"

namespace files::detail {

enum class Doing { Opening, Creating, Reading, Writing, Moving, Removing };

// 1 missing, 7 a target that exists, 1705 refused access, 56 a full disk or
// quota; else 1104 for opening and reading, 1105 for the rest. An offset below
// 0 is left out of the message; so is an empty note on what was done.
rt::Fault io_fault(Doing doing, const std::string& path, int error_number, int64_t offset = -1,
                   const std::string& note = {});

}  // namespace files::detail
