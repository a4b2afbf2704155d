// Putting a set of new files (a table, its memo file, its index) in place of
// the files they replace, so that a failure leaves either the old set or the
// new one, never a mix.
#pragma once

#include <string>
#include <vector>

#include "platform/runtime/error.h"

namespace files {

struct Placement {
    std::string from;  // the new file, complete; empty: no new file, the old one goes
    std::string to;    // its place; a file there now is the old one
    std::string
        keep_old;  // where the old file is kept; what is there goes in any case; empty: none
};

// The old files (and the files their keeps replace) are first moved aside under
// fresh hidden names beside them, so no leftover of an earlier run is in the
// way; then the new files are moved in, the old ones to their keeps, and what
// lies aside is removed last. When a step fails every step done is undone; the
// fault is that of the failed step, with the fault of every undo that failed
// in `further`. A single new file that keeps nothing replaces its old one in
// one step.
rt::Result<rt::Ok> install(const std::vector<Placement>& set);

}  // namespace files
