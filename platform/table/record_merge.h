// A shared replace onto the record as the file holds it: each field this
// process changed goes over whole, so that another process's change of the
// same field is replaced by a value this process wrote, never mixed with it.
#pragma once

#include <string>
#include <string_view>

#include "platform/table/dbf_header.h"

namespace table {

// The record on_file with every field that differs between before and mine
// taken from mine: its bytes, its memo pointer and its own _NullFlags bits.
// The deletion mark counts as a field; fields mine leaves as they were keep
// on_file's bytes.
std::string merge_changed_fields(const Header& h, std::string_view before, std::string_view mine,
                                 std::string on_file);

}  // namespace table
