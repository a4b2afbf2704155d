// The set record's bytes: a mark, the count, six NUL-ended names and a flag
// a file, an end mark; the ready mark is appended.
#include "platform/files/set_record.h"

#include <sys/stat.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "platform/files/files.h"
#include "platform/files/io_fault.h"
#include "platform/files/moves.h"
#include "platform/runtime/unique_name.h"

namespace files::detail {

namespace {

constexpr std::string_view kSuffix = ".install";
constexpr std::string_view kMark = "tavolix file set";
constexpr std::string_view kEnd = "end";
constexpr std::string_view kReady = "ready";
constexpr size_t kFields = 7;

bool still_named(const File& f, const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && st.st_dev == f.device() && st.st_ino == f.inode();
}

void put(std::string& out, std::string_view field) {
    out += field;
    out += '\0';
}

std::string encode(const std::vector<PlannedFile>& set) {
    std::string out;
    put(out, kMark);
    put(out, std::to_string(set.size()));
    for (const PlannedFile& f : set) {
        for (const std::string* name : {&f.from, &f.to, &f.keep, &f.old, &f.earlier, &f.spare})
            put(out, *name);
        put(out, f.temporary ? "t" : "");
    }
    put(out, kEnd);
    return out;
}

std::vector<std::string> fields_of(std::string_view bytes) {
    std::vector<std::string> out;
    for (size_t at = 0; at < bytes.size();) {
        const size_t end = bytes.find('\0', at);
        if (end == std::string_view::npos) break;  // a field cut by a crash
        out.emplace_back(bytes.substr(at, end - at));
        at = end + 1;
    }
    return out;
}

// The set the bytes hold; complete only with the end mark.
void decode(std::string_view bytes, std::vector<PlannedFile>& set, bool& complete, bool& ready) {
    const std::vector<std::string> fields = fields_of(bytes);
    complete = ready = false;
    if (fields.size() < 2 || fields[0] != kMark) return;
    const size_t count = std::strtoul(fields[1].c_str(), nullptr, 10);
    if (count > fields.size() / kFields) return;
    size_t at = 2;
    for (size_t i = 0; i < count && at + kFields <= fields.size(); ++i, at += kFields)
        set.push_back({fields[at], fields[at + 1], fields[at + 2], fields[at + 3], fields[at + 4],
                       fields[at + 5], fields[at + 6] == "t"});
    complete = set.size() == count && at < fields.size() && fields[at] == kEnd;
    ready = complete && at + 1 < fields.size() && fields[at + 1] == kReady;
}

rt::Result<std::string> contents(const File& file) {
    auto size = file.size();
    if (auto* e = std::get_if<rt::Fault>(&size)) return *e;
    return file.read_at(0, size_t(std::get<int64_t>(size)));
}

}  // namespace

std::string SetRecord::path_for(const std::string& first) {
    return folder_of(first) + "." + file_name(first) + std::string(kSuffix);
}

bool SetRecord::is_record_name(const std::string& name) {
    return name.size() > kSuffix.size() + 1 && name[0] == '.' &&
           name.compare(name.size() - kSuffix.size(), kSuffix.size(), kSuffix) == 0;
}

std::string SetRecord::first_of(const std::string& path) {
    const std::string name = file_name(path);
    return folder_of(path) + name.substr(1, name.size() - 1 - kSuffix.size());
}

rt::Result<SetRecord> SetRecord::write(const std::string& path,
                                       const std::vector<PlannedFile>& set) {
    for (int attempt = 0;; ++attempt) {
        auto created = File::create_new(path);
        if (auto* e = std::get_if<rt::Fault>(&created)) return *e;
        SetRecord out;
        out.path_ = path;
        out.file_ = std::move(std::get<File>(created));
        out.set_ = set;
        out.complete_ = true;
        // Until it is locked the record is empty, and a clean-up that takes it
        // then removes it as one cut while written: waited out, and made anew
        // when its name no longer leads to it.
        LockResult locked = out.file_.lock(0, 1, true);
        for (int wait = 0; locked == LockResult::Conflict && wait < 1000; ++wait) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            locked = out.file_.lock(0, 1, true);
        }
        if (locked == LockResult::Granted && !still_named(out.file_, path)) {
            (void)out.file_.close();
            if (attempt < 100) continue;
            return io_fault(Doing::Writing, path, EAGAIN);
        }
        rt::Result<rt::Ok> r = rt::Ok{};
        if (locked != LockResult::Granted) r = io_fault(Doing::Writing, path, EAGAIN);
        if (!failed(r)) r = out.file_.write_at(0, encode(set));
        if (!failed(r)) r = out.file_.flush();
        if (auto* e = std::get_if<rt::Fault>(&r)) {
            (void)out.remove();
            return *e;
        }
        return out;
    }
}

rt::Result<rt::Ok> SetRecord::replace_with(const std::vector<PlannedFile>& set) {
    // Written under a record name of its own, so that a crash leaves two
    // records that each undo alike: nothing was moved yet.
    const std::string name = file_name(path_);
    const std::string fresh = folder_of(path_) + name.substr(0, name.size() - kSuffix.size()) +
                              rt::unique_name() + std::string(kSuffix);
    auto written = write(fresh, set);
    if (auto* e = std::get_if<rt::Fault>(&written)) return *e;
    SetRecord& next = std::get<SetRecord>(written);
    if (auto r = move_entry(fresh, path_, true); failed(r)) {
        (void)next.remove();
        return r;
    }
    next.path_ = path_;
    *this = std::move(next);
    return rt::Ok{};
}

rt::Result<std::optional<SetRecord>> SetRecord::take(const std::string& path) {
    auto opened = File::open(path, Access::ReadWrite);
    if (auto* e = std::get_if<rt::Fault>(&opened)) return *e;
    SetRecord out;
    out.path_ = path;
    out.file_ = std::move(std::get<File>(opened));
    switch (out.file_.lock(0, 1, true)) {
        case LockResult::Granted:
            // A record replaced by its installer meanwhile is the new one's.
            if (!still_named(out.file_, path)) return std::optional<SetRecord>();
            break;
        case LockResult::Conflict:
            return std::optional<SetRecord>();
        case LockResult::Failed:
            return io_fault(Doing::Opening, path, EACCES);
    }
    auto bytes = contents(out.file_);
    if (auto* e = std::get_if<rt::Fault>(&bytes)) return *e;
    const std::string& held = std::get<std::string>(bytes);
    // Another program's file of such a name is no record: it stays as it is.
    const std::string_view start = std::string_view(held).substr(0, kMark.size());
    if (!kMark.starts_with(start) || (held.size() > kMark.size() && held[kMark.size()] != '\0'))
        return std::optional<SetRecord>();
    decode(held, out.set_, out.complete_, out.ready_);
    return std::optional<SetRecord>(std::move(out));
}

rt::Result<rt::Ok> SetRecord::mark_ready() {
    auto size = file_.size();
    if (auto* e = std::get_if<rt::Fault>(&size)) return *e;
    std::string mark;
    put(mark, kReady);
    if (auto r = file_.write_at(std::get<int64_t>(size), mark); failed(r)) return r;
    if (auto r = file_.flush(); failed(r)) return r;
    ready_ = true;
    return rt::Ok{};
}

rt::Result<rt::Ok> SetRecord::remove() {
    auto r = remove_entry(path_);
    // A record that stays must not be taken up again: emptied, it says nothing was done.
    if (failed(r)) (void)file_.resize(0);
    (void)file_.close();
    return r;
}

}  // namespace files::detail
