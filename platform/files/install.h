// Putting a set of new files (a table, its memo file, its index) in place of
// the files they replace, so that a failure, or a crash at any instant, leaves
// either the old set or the new one, never a mix.
#pragma once

#include <memory>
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

// First a record of the set goes beside its first file (a hidden name after
// it); then each old file is given a second, hidden name, so that each name
// of the set holds a whole file at every instant and each new file takes its
// name in one atomic rename. Where the folder holds no second names, the old
// files are moved aside under hidden names instead. The record goes when the
// set stands. When a step fails every step done is undone; the fault is that
// of the failed step, with the fault of an undo that failed in `further`:
// the undo stops there and the record stays for the next clean-up.
// A single new file that keeps nothing replaces its old one in one step.
rt::Result<rt::Ok> install(const std::vector<Placement>& set);

// A set whose new files are still to be written: its record goes first, so
// that a crash while they are written leaves them named by it and the
// clean-up removes them; a file made beside it by write_beside() joins it.
// The record goes with the object.
class PendingSet {
public:
    PendingSet();
    PendingSet(PendingSet&&) noexcept;
    PendingSet& operator=(PendingSet&&) noexcept;
    ~PendingSet();

    // The record beside `first`, naming the files about to be written.
    static rt::Result<PendingSet> begin(const std::string& first,
                                        const std::vector<std::string>& new_files);
    // Installs the set as install() does, under this record; once only.
    rt::Result<rt::Ok> install(const std::vector<Placement>& set);

    struct Pending;

private:
    void end();
    std::unique_ptr<Pending> pending_;
};

// A set whose installation ended part-way, found by the clean-up.
struct Interrupted {
    std::string first;  // the set's first file, as the record names it
    bool finished;      // the new set put in place; false: the old set restored
};

struct FolderCleanup {
    std::string folder;
    std::vector<Interrupted> sets;
    std::vector<rt::Fault> faults;  // failed steps; their records stay for another try
};

// Every set of the folder left behind by an installer that is gone is
// finished once all its old files were saved, else rolled back, its hidden
// files and the temporaries of its writer removed. "" is the current folder.
// What it did is also kept for take_cleanups().
FolderCleanup finish_interrupted(const std::string& folder);
// Every clean-up that found something, since last taken, oldest first.
std::vector<FolderCleanup> take_cleanups();

}  // namespace files
