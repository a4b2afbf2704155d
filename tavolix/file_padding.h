// Lengthening files with blanks: the memo file up to its declared length, and
// the table file to a target length that ends in the end byte 26.
#pragma once

#include <cstdint>

#include "platform/files/files.h"
#include "tavolix/table_header.h"

namespace tavolix {

// Writes count spaces from offset on, in pieces; false when a piece is refused.
bool write_spaces(files::Handle h, int64_t offset, int64_t count);

// Makes the table file at h exactly target bytes long (target > d.file_len),
// ending in 26. An end byte 26 at the end is overwritten, any other last byte
// stays; the bytes added complete the record positions with the bytes of the
// table's blank record, as the engine appends it (spaces when the field list
// does not parse).
void lengthen_table(files::Handle h, const DbfHeader& d, int64_t target);

}  // namespace tavolix
