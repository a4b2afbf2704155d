// Releasing a broken structural index: clear bit 0 of the table's flags byte
// and delete the compound index file.
#pragma once

#include <string_view>

namespace tavolix {

// True when the flag is clear and the compound index file is gone (a missing
// one is no error); false when the table file is missing or cannot be opened.
// A name without extension gets the extension DBF. No box.
bool cdxex(std::string_view path);

}  // namespace tavolix
