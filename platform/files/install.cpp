// The file set installer: record, save the old files, move the new ones in,
// keep, remove; undone in reverse on failure; finished or rolled back from
// the record after a crash.
#include "platform/files/install.h"

#include <algorithm>
#include <cerrno>
#include <mutex>
#include <optional>
#include <utility>

#include "platform/files/files.h"
#include "platform/files/io_fault.h"
#include "platform/files/moves.h"
#include "platform/files/set_record.h"
#include "platform/runtime/unique_name.h"

namespace files {

namespace {

using detail::PlannedFile;
using detail::SetRecord;

std::string hidden_beside(const std::string& path) {
    return folder_of(path) + "." + file_name(path) + rt::unique_name();
}

// Temporaries: the files named when the set was begun, and hidden ones,
// which only this layer makes.
std::vector<PlannedFile> plan(const std::vector<Placement>& set,
                              const std::vector<std::string>& temporaries) {
    std::vector<PlannedFile> out;
    for (const Placement& p : set) {
        PlannedFile f{p.from, p.to, p.keep_old, {}, {}, {}, false};
        if (detail::entry_exists(p.to)) f.old = hidden_beside(p.to);
        if (!p.keep_old.empty() && detail::entry_exists(p.keep_old))
            f.earlier = hidden_beside(p.keep_old);
        if (!p.keep_old.empty() && !f.old.empty()) f.spare = hidden_beside(p.to);
        f.temporary =
            file_name(p.from).starts_with(".") ||
            std::find(temporaries.begin(), temporaries.end(), p.from) != temporaries.end();
        out.push_back(std::move(f));
    }
    return out;
}

// The steps made, each with what undoes it.
class Installation {
public:
    bool link(const std::string& from, const std::string& to, bool* unsupported = nullptr) {
        return done(detail::link_entry(from, to, unsupported), {Kind::Link, from, to, {}});
    }
    // `restore` holds the file that `to` held before, when there was one.
    bool move(const std::string& from, const std::string& to, bool replace,
              const std::string& restore = {}) {
        return done(detail::move_entry(from, to, replace), {Kind::Move, from, to, restore});
    }
    bool remove(const std::string& path, const std::string& restore) {
        return done(detail::remove_entry(path), {Kind::Remove, {}, path, restore});
    }
    bool any_done() const { return !done_.empty(); }
    void fail(const rt::Fault& fault) { fault_ = fault; }

    // Stops at the first undo that fails: the saved files stay for the
    // clean-up, which the record left in place leads.
    rt::Fault undone() {
        rt::Fault out = fault_;
        auto ok = [&](const rt::Result<rt::Ok>& r) {
            if (auto* e = std::get_if<rt::Fault>(&r)) out.further.push_back(*e);
            return out.further.empty();
        };
        for (size_t i = done_.size(); i-- > 0;) {
            const Step& s = done_[i];
            if (s.kind == Kind::Link && !ok(detail::remove_entry(s.to))) break;
            if (s.kind == Kind::Move && !ok(detail::move_entry(s.to, s.from, false))) break;
            if (!s.restore.empty() && !ok(detail::link_entry(s.restore, s.to))) break;
        }
        return out;
    }

private:
    enum class Kind { Link, Move, Remove };
    struct Step {
        Kind kind;
        std::string from, to, restore;
    };

    bool done(const rt::Result<rt::Ok>& r, Step step) {
        if (auto* e = std::get_if<rt::Fault>(&r)) {
            fault_ = *e;
            return false;
        }
        done_.push_back(std::move(step));
        return true;
    }

    std::vector<Step> done_;
    rt::Fault fault_;
};

// Saves each old file under its hidden name: a second name where the folder
// allows, else moved aside. Gives whether links serve, nullopt on failure.
std::optional<bool> save_old_files(Installation& run, const std::vector<PlannedFile>& set) {
    bool links = true;
    for (const PlannedFile& f : set) {
        for (const auto& [name, saved] :
             {std::pair(&f.to, &f.old), std::pair(&f.keep, &f.earlier)}) {
            if (saved->empty()) continue;
            bool unsupported = false;
            if (links && run.link(*name, *saved, &unsupported)) continue;
            if (links && (!unsupported || run.any_done())) return std::nullopt;
            links = false;
            if (!run.move(*name, *saved, false)) return std::nullopt;
        }
    }
    return links;
}

bool put_new_files(Installation& run, const std::vector<PlannedFile>& set, bool links) {
    if (!links) {
        for (const PlannedFile& f : set)
            if (!f.from.empty() && !run.move(f.from, f.to, false)) return false;
        for (const PlannedFile& f : set)
            if (!f.keep.empty() && !f.old.empty() && !run.move(f.old, f.keep, false)) return false;
        return true;
    }
    for (const PlannedFile& f : set) {
        if (f.keep.empty() || f.old.empty()) continue;
        if (!run.link(f.old, f.spare) || !run.move(f.spare, f.keep, true, f.earlier)) return false;
    }
    // A place that was free when the set was planned takes its new file only
    // while it stays free: what another program put there meanwhile is kept.
    for (const PlannedFile& f : set) {
        if (!f.from.empty() && !run.move(f.from, f.to, !f.old.empty(), f.old)) return false;
        if (f.from.empty() && !f.old.empty() && !run.remove(f.to, f.old)) return false;
    }
    return true;
}

void remove_if_there(const std::string& path, std::vector<rt::Fault>& faults) {
    if (path.empty() || !detail::entry_exists(path)) return;
    if (auto r = detail::remove_entry(path); failed(r)) faults.push_back(std::get<rt::Fault>(r));
}

void note(const rt::Result<rt::Ok>& r, std::vector<rt::Fault>& faults) {
    if (auto* e = std::get_if<rt::Fault>(&r)) faults.push_back(*e);
}

// From the ready mark on, every old file is saved and every new one whole.
std::vector<rt::Fault> finish(const std::vector<PlannedFile>& set) {
    std::vector<rt::Fault> faults;
    for (const PlannedFile& f : set) {
        if (!f.from.empty() && detail::entry_exists(f.from))
            note(detail::move_entry(f.from, f.to, true), faults);
        else if (f.from.empty() && !f.old.empty() && detail::same_entry(f.to, f.old))
            note(detail::remove_entry(f.to), faults);
    }
    for (const PlannedFile& f : set)
        if (!f.keep.empty() && !f.old.empty() && detail::entry_exists(f.old) &&
            !detail::same_entry(f.keep, f.old))
            note(detail::move_entry(f.old, f.keep, true), faults);
    if (!faults.empty()) return faults;
    for (const PlannedFile& f : set)
        for (const std::string* saved : {&f.old, &f.earlier, &f.spare})
            remove_if_there(*saved, faults);
    return faults;
}

// Before the ready mark no name of the set changed but by being saved.
std::vector<rt::Fault> roll_back(const std::vector<PlannedFile>& set) {
    std::vector<rt::Fault> faults;
    auto restore = [&](const std::string& saved, const std::string& name) {
        if (saved.empty() || !detail::entry_exists(saved)) return;
        if (detail::same_entry(saved, name))
            note(detail::remove_entry(saved), faults);
        else
            note(detail::move_entry(saved, name, true), faults);
    };
    for (const PlannedFile& f : set) {
        restore(f.old, f.to);
        restore(f.earlier, f.keep);
    }
    for (const PlannedFile& f : set)
        if (f.temporary) remove_if_there(f.from, faults);
    return faults;
}

// A record left by a crash in the way is cleared first.
rt::Result<SetRecord> write_record(const std::string& first, const std::vector<PlannedFile>& set) {
    const std::string path = SetRecord::path_for(first);
    auto record = SetRecord::write(path, set);
    if (auto* e = std::get_if<rt::Fault>(&record); e && e->number == rt::kErrFileExists) {
        (void)finish_interrupted(folder_of(path));
        record = SetRecord::write(path, set);
    }
    return record;
}

std::optional<rt::Fault> refused_place(const std::vector<Placement>& set) {
    for (const Placement& p : set)
        for (const std::string* name : {&p.to, &p.keep_old})
            if (!name->empty() && detail::is_folder(*name))
                return detail::io_fault(detail::Doing::Moving, *name, EISDIR);
    return std::nullopt;
}

// The steps under a record that holds the plan.
rt::Result<rt::Ok> install_planned(SetRecord& record, const std::vector<PlannedFile>& planned) {
    Installation run;
    auto abandon = [&] {
        rt::Fault fault = run.undone();
        // After a failed undo the record stays, so the next clean-up makes the set whole.
        if (fault.further.empty()) (void)record.remove();
        return fault;
    };
    const std::optional<bool> links = save_old_files(run, planned);
    if (!links) return abandon();
    if (auto r = record.mark_ready(); failed(r)) {
        run.fail(std::get<rt::Fault>(r));
        return abandon();
    }
    if (!put_new_files(run, planned, *links)) return abandon();
    // The new set stands; a saved file that cannot be removed stays hidden, in nobody's way.
    std::vector<rt::Fault> ignored;
    for (const PlannedFile& f : planned)
        for (const std::string* saved : {&f.old, &f.earlier, &f.spare})
            remove_if_there(*saved, ignored);
    (void)record.remove();
    return rt::Ok{};
}

std::mutex cleanups_mutex;
std::vector<FolderCleanup> cleanups;

}  // namespace

rt::Result<rt::Ok> install(const std::vector<Placement>& set) {
    if (set.empty()) return rt::Ok{};
    if (set.size() == 1 && set[0].keep_old.empty() && !set[0].from.empty())
        return detail::move_entry(set[0].from, set[0].to, true);
    if (auto refused = refused_place(set)) return *refused;
    const std::vector<PlannedFile> planned = plan(set, {});
    auto written = write_record(set[0].to, planned);
    if (auto* e = std::get_if<rt::Fault>(&written)) return *e;
    return install_planned(std::get<SetRecord>(written), planned);
}

struct PendingSet::Pending {
    SetRecord record;
    std::vector<std::string> new_files;
};

namespace {

// The sets being made, newest last: a file made beside one joins its record.
std::mutex pending_mutex;
std::vector<PendingSet::Pending*> pending_sets;

std::vector<PlannedFile> named_only(const std::vector<std::string>& new_files) {
    std::vector<PlannedFile> named;
    for (const std::string& f : new_files) named.push_back({f, {}, {}, {}, {}, {}, true});
    return named;
}

}  // namespace

namespace detail {

rt::Result<rt::Ok> name_new_file(const std::string& path) {
    std::lock_guard lock(pending_mutex);
    for (size_t i = pending_sets.size(); i-- > 0;) {
        PendingSet::Pending& p = *pending_sets[i];
        if (folder_of(p.record.path()) != folder_of(path)) continue;
        p.new_files.push_back(path);
        return p.record.replace_with(named_only(p.new_files));
    }
    return rt::Ok{};
}

}  // namespace detail

PendingSet::PendingSet() = default;
PendingSet::PendingSet(PendingSet&&) noexcept = default;
PendingSet& PendingSet::operator=(PendingSet&& other) noexcept {
    if (this != &other) {
        end();
        pending_ = std::move(other.pending_);
    }
    return *this;
}

PendingSet::~PendingSet() {
    end();
}

void PendingSet::end() {
    if (!pending_) return;
    {
        std::lock_guard lock(pending_mutex);
        std::erase(pending_sets, pending_.get());
    }
    (void)pending_->record.remove();
    pending_.reset();
}

rt::Result<PendingSet> PendingSet::begin(const std::string& first,
                                         const std::vector<std::string>& new_files) {
    auto written = write_record(first, named_only(new_files));
    if (auto* e = std::get_if<rt::Fault>(&written)) return *e;
    PendingSet out;
    out.pending_ =
        std::make_unique<Pending>(Pending{std::move(std::get<SetRecord>(written)), new_files});
    std::lock_guard lock(pending_mutex);
    pending_sets.push_back(out.pending_.get());
    return out;
}

rt::Result<rt::Ok> PendingSet::install(const std::vector<Placement>& set) {
    if (auto refused = refused_place(set)) return *refused;
    {
        std::lock_guard lock(pending_mutex);
        std::erase(pending_sets, pending_.get());
    }
    const std::vector<PlannedFile> planned = plan(set, pending_->new_files);
    if (auto r = pending_->record.replace_with(planned); failed(r)) {
        end();
        return r;
    }
    auto r = install_planned(pending_->record, planned);
    pending_.reset();  // its record gone, or kept for the clean-up after a failed undo
    return r;
}

FolderCleanup finish_interrupted(const std::string& folder) {
    FolderCleanup out;
    out.folder = folder;
    for (const std::string& name : detail::entry_names(folder)) {
        if (!SetRecord::is_record_name(name)) continue;
        const std::string path = folder + name;
        auto taken = SetRecord::take(path);
        if (auto* e = std::get_if<rt::Fault>(&taken)) {
            out.faults.push_back(*e);
            continue;
        }
        std::optional<SetRecord>& record = std::get<std::optional<SetRecord>>(taken);
        if (!record) continue;      // its installer is at work
        if (!record->complete()) {  // cut while written: no step was made
            note(record->remove(), out.faults);
            continue;
        }
        std::vector<rt::Fault> faults =
            record->ready() ? finish(record->set()) : roll_back(record->set());
        if (faults.empty()) {
            note(record->remove(), out.faults);
            out.sets.push_back({SetRecord::first_of(path), record->ready()});
        }
        for (rt::Fault& f : faults) out.faults.push_back(std::move(f));
    }
    if (!out.sets.empty() || !out.faults.empty()) {
        std::lock_guard lock(cleanups_mutex);
        cleanups.push_back(out);
    }
    return out;
}

std::vector<FolderCleanup> take_cleanups() {
    std::lock_guard lock(cleanups_mutex);
    return std::exchange(cleanups, {});
}

}  // namespace files
