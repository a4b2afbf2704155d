// File attributes and a file's owner.
//
// The attributes are the numbers the language's callers add up: R read-only
// 1, H hidden 2, S system 4, D folder 16, A archive 32, N normal 128 (given
// only when none of the others is). R is the file's write bits: read-only
// means no write bit at all. H is a stored flag, and also holds for a name
// that begins with ".". S, A and the stored H live in the file's extended
// attribute "user.tavolix.attributes", so a file system without extended
// attributes refuses to set them. D comes from the file's kind and is never
// set. Names are matched without regard to case, as files.h does.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/runtime/error.h"

namespace files {

inline constexpr int kAttrReadOnly = 1;
inline constexpr int kAttrHidden = 2;
inline constexpr int kAttrSystem = 4;
inline constexpr int kAttrDirectory = 16;
inline constexpr int kAttrArchive = 32;
inline constexpr int kAttrNormal = 128;

// The attributes of a file or folder. Faults as io_fault.h numbers them: 1
// for a missing path, 1705 refused, else 1104 reading and 1105 writing (an
// unsupported extended attribute among them), each with the system's reason.
rt::Result<int> file_attributes(std::string_view path);
// Sets R, H, S and A as the number has them; D and N are passed over.
rt::Result<rt::Ok> set_file_attributes(std::string_view path, int attributes);

// A regular file itself: no folder, no link, nothing else.
bool is_plain_file(std::string_view path);
// The account that owns the file or folder (a link itself, not what it
// points to): its login name, else its number as text; nullopt when the
// path is missing.
std::optional<std::string> owner_of(std::string_view path);

}  // namespace files
