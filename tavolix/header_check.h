// The header check: does the header's record count match the count that the
// file length gives?
#pragma once

#include <string_view>

namespace tavolix {

// 1 the counts agree ("Weiter mit Schritt 2"); 0 they differ ("Weiter mit
// Schritt 1"), the header does not describe the file, or the path is empty;
// -1 the file cannot be opened for writing. Completes a name without any dot
// with ".dbf". Shows the structure box with its verdict.
int DBF_status(std::string_view path);

}  // namespace tavolix
