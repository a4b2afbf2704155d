// The file set installer: aside, in, keep, remove; undone in reverse on failure.
#include "platform/files/install.h"

#include <cerrno>

#include "platform/files/files.h"
#include "platform/files/io_fault.h"
#include "platform/files/moves.h"
#include "platform/runtime/unique_name.h"

namespace files {

namespace {

struct Move {
    std::string from, to;
};

class Installation {
public:
    // Moves without replacing; the fault is kept for the report.
    bool move(const std::string& from, const std::string& to) {
        auto r = detail::move_entry(from, to, false);
        if (auto* e = std::get_if<rt::Fault>(&r)) {
            fault_ = *e;
            return false;
        }
        done_.push_back({from, to});
        return true;
    }

    // Moves the file at path to a fresh hidden name beside it; "" when it
    // failed. A folder is never a file's old version.
    std::string put_aside(const std::string& path) {
        if (detail::is_folder(path)) {
            fault_ = detail::io_fault(detail::Doing::Moving, path, EISDIR);
            return {};
        }
        for (int attempt = 0; attempt < 10; ++attempt) {
            const std::string aside = folder_of(path) + "." + file_name(path) + rt::unique_name();
            if (move(path, aside)) return aside;
            if (fault_.number != rt::kErrFileExists) break;
        }
        return {};
    }

    rt::Fault undone() {
        rt::Fault out = fault_;
        for (size_t i = done_.size(); i-- > 0;) {
            auto r = detail::move_entry(done_[i].to, done_[i].from, false);
            if (auto* e = std::get_if<rt::Fault>(&r)) out.further.push_back(*e);
        }
        return out;
    }

private:
    std::vector<Move> done_;
    rt::Fault fault_;
};

}  // namespace

rt::Result<rt::Ok> install(const std::vector<Placement>& set) {
    if (set.size() == 1 && set[0].keep_old.empty() && !set[0].from.empty())
        return detail::move_entry(set[0].from, set[0].to, true);
    Installation run;
    std::vector<std::string> old(set.size());
    std::vector<std::string> removed_last;
    for (size_t i = 0; i < set.size(); ++i) {
        const Placement& p = set[i];
        if (detail::entry_exists(p.to) && (old[i] = run.put_aside(p.to)).empty())
            return run.undone();
        if (!p.keep_old.empty() && detail::entry_exists(p.keep_old)) {
            const std::string earlier = run.put_aside(p.keep_old);
            if (earlier.empty()) return run.undone();
            removed_last.push_back(earlier);
        }
    }
    for (const Placement& p : set)
        if (!p.from.empty() && !run.move(p.from, p.to)) return run.undone();
    for (size_t i = 0; i < set.size(); ++i) {
        if (old[i].empty()) continue;
        if (set[i].keep_old.empty())
            removed_last.push_back(old[i]);
        else if (!run.move(old[i], set[i].keep_old))
            return run.undone();
    }
    // The new set stands; a file that cannot be removed stays aside, in nobody's way.
    for (const std::string& path : removed_last) (void)detail::remove_entry(path);
    return rt::Ok{};
}

}  // namespace files
