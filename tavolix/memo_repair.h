// The memo-file repair: a memo file shorter than its declared length (block
// size times the next free block) is padded with spaces up to it; a missing
// one is replaced by a copy of the template "repair.fpt" beside the program.
// When the declared length lies beyond what growth_allowed lets the
// file grow to, the next free block that the file's length gives is written
// instead.
#pragma once

#include <string_view>

namespace tavolix {

// Takes the table's path; the memo file's name follows the memo-extension
// rule. True when the memo file was padded or its next free block written;
// false when it was long enough already or cannot be opened. A missing template raises
// file-not-found.
bool fpt_rett(std::string_view table_path);

}  // namespace tavolix
