// Makes the table browser's classes known: the header SGridHdr to the
// columns that name it, the memo window and the search dialog to the
// registry of form classes.
#pragma once

namespace baseclasslib {

void define_browser_classes();

}  // namespace baseclasslib
