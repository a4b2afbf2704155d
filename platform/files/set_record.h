// The record of a file set being installed, kept beside its first file under
// a hidden name: every name the installation touches, written and forced to
// the disk before the first step, marked once the old files are all saved,
// and locked for as long as its installer lives. A record left behind tells
// the next reader what a crash interrupted.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/files/file.h"
#include "platform/runtime/error.h"

namespace files::detail {

// One file of the set and the hidden names that hold its old versions.
struct PlannedFile {
    std::string from, to, keep;  // as the placement gives them
    std::string old;             // the old file at `to`; "" when there is none
    std::string earlier;         // the old file at `keep`; "" when there is none
    std::string spare;           // a second name of the old file on its way to `keep`
    bool temporary = false;      // `from` is a writer's own file, removed when the set is undone
};

class SetRecord {
public:
    // ".<name>.install" beside the file.
    static std::string path_for(const std::string& first);
    static bool is_record_name(const std::string& name);
    // The set's first file, from the record's path.
    static std::string first_of(const std::string& path);

    // A fresh record of the set, on the disk and locked; 7 when one is there.
    static rt::Result<SetRecord> write(const std::string& path,
                                       const std::vector<PlannedFile>& set);
    // A record left behind, locked for this reader; nullopt while its
    // installer still holds it, or when the file is none of this layer's.
    static rt::Result<std::optional<SetRecord>> take(const std::string& path);

    // The record of another set in this one's place, in one step.
    rt::Result<rt::Ok> replace_with(const std::vector<PlannedFile>& set);
    // Every old file is saved: from here a clean-up finishes the set (its
    // installer may still undo a step that fails).
    rt::Result<rt::Ok> mark_ready();
    // Removes the record and lets go of it.
    rt::Result<rt::Ok> remove();

    const std::string& path() const { return path_; }
    const std::vector<PlannedFile>& set() const { return set_; }
    bool complete() const { return complete_; }  // false: written part-way, no step was made
    bool ready() const { return ready_; }

private:
    std::string path_;
    File file_;
    std::vector<PlannedFile> set_;
    bool complete_ = false;
    bool ready_ = false;
};

// Names a file about to be made beside the newest set being made in its
// folder, in that set's record (install.cpp).
rt::Result<rt::Ok> name_new_file(const std::string& path);

}  // namespace files::detail
