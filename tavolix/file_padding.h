// Lengthening files with blanks: the memo file up to its declared length, and
// the table file to a target length that ends in the end byte 26.
#pragma once

#include <cstdint>

#include "platform/files/files.h"

namespace tavolix {

// Writes count spaces from offset on, in pieces; false when a piece is refused.
bool write_spaces(files::Handle h, int64_t offset, int64_t count);

// Makes a table file of file_len bytes exactly target bytes long (target >
// file_len), ending in 26. An end byte 26 at the end becomes a space and the
// spaces follow it; any other last byte stays and the spaces follow it.
void lengthen_table(files::Handle h, int64_t file_len, int64_t target);

}  // namespace tavolix
