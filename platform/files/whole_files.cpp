// Operations on whole files: test, read, fresh write, line append, delete,
// rename, copy and replace. Rewrites build a temporary file beside the target
// and put it in place only when it is complete and on disk.
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <functional>

#include "platform/files/file.h"
#include "platform/files/files.h"
#include "platform/files/install.h"
#include "platform/files/io_fault.h"
#include "platform/files/moves.h"
#include "platform/files/set_record.h"

namespace files {
namespace {

// Reads, writes, copies, renames and removes whole files, matching paths to names on disk through
// resolve(). Fresh writes and copies share one path: create_beside() makes a temporary,
// fill_beside() fills, flushes and closes it, and rewrite_through() hands it to install(), so the
// target changes only at the last step. write_beside() stops before that and returns the
// temporary's path. Renaming and replacing move the entry without copying bytes. The last
// functions reduce a fault to false or an empty optional.
constexpr size_t kCopyChunk = 1024 * 1024;

std::optional<struct stat> status_of(const std::string& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) return std::nullopt;
    return st;
}

// Follows a symbolic link, unlike status_of(), so a link to a regular file counts and a dangling
// one does not.
bool is_regular_file(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool same_entry(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Stops at one character, so "/" stays "/" while "data//" becomes "data".
std::string without_trailing_separators(std::string_view path) {
    std::string trimmed = normalise_separators(path);
    while (trimmed.size() > 1 && trimmed.ends_with('/')) trimmed.pop_back();
    return trimmed;
}

// A temporary file beside `target` that nobody else can have made.
Result<File> create_beside(const std::string& target) {
    static std::atomic<unsigned> counter{0};
    for (int attempt = 0;; ++attempt) {
        // Process id and counter keep names apart between processes and threads; the counter also
        // moves on at each attempt, so a retry tries a new name.
        const std::string path = folder_of(target) + "." + file_name(target) + ".tmp" +
                                 std::to_string(::getpid()) + "_" + std::to_string(counter++);
        // Named in the set's record before it exists, so that a crash right after its creation
        // still leaves it known to the clean-up.
        if (auto named = detail::name_new_file(path); failed(named))
            return std::get<rt::Fault>(named);
        auto made = File::create_new(path);
        auto* e = std::get_if<rt::Fault>(&made);
        // Only a taken name is worth another try; the 101st attempt returns its fault.
        if (!e || e->number != rt::kErrFileExists || attempt == 100) return made;
    }
}

// A complete new file beside `target`, written through `fill`; its path.
Result<std::string> fill_beside(const std::string& target,
                                const std::function<Result<Ok>(File&)>& fill) {
    auto made = create_beside(target);
    if (auto* e = std::get_if<rt::Fault>(&made)) return *e;
    File temp = std::move(std::get<File>(made));
    const std::string temp_path = temp.path();
    Result<Ok> r = fill(temp);
    if (!failed(r)) r = temp.take_mode_of(target);
    if (!failed(r)) r = temp.flush();
    // Closes even after a failed step, and a close fault counts only when there is no earlier one
    // to keep. The flush comes first so that the bytes are forced out before install() gives them
    // the target's name.
    if (auto closed = temp.close(); !failed(r)) r = closed;
    if (auto* e = std::get_if<rt::Fault>(&r)) {
        (void)detail::remove_entry(temp_path);
        return *e;
    }
    return temp_path;
}

// Writes a fresh `target` through `fill`; the old target stays untouched
// unless everything succeeds.
Result<Ok> rewrite_through(const std::string& target,
                           const std::function<Result<Ok>(File&)>& fill) {
    auto written = fill_beside(target, fill);
    if (auto* e = std::get_if<rt::Fault>(&written)) return *e;
    const std::string& temp_path = std::get<std::string>(written);
    // The empty last field asks for no copy of the old file to be kept.
    auto r = install({{temp_path, target, {}}});
    if (failed(r)) (void)detail::remove_entry(temp_path);
    return r;
}

}  // namespace

bool exists(std::string_view path) {
    return is_regular_file(resolve(path));
}

Result<std::string> read_file(std::string_view path) {
    auto opened = File::open(resolve(path), Access::Read);
    if (auto* e = std::get_if<rt::Fault>(&opened)) return *e;
    const File& file = std::get<File>(opened);
    auto size = file.size();
    if (auto* e = std::get_if<rt::Fault>(&size)) return *e;
    return file.read_at(0, size_t(std::get<int64_t>(size)));
}

Result<std::string> write_beside(std::string_view target, std::string_view bytes) {
    return fill_beside(resolve(target), [&](File& out) { return out.write_at(0, bytes); });
}

Result<Ok> write_file(std::string_view path, std::string_view bytes) {
    return rewrite_through(resolve(path), [&](File& out) { return out.write_at(0, bytes); });
}

Result<Ok> remove_file(std::string_view path) {
    return detail::remove_entry(resolve(path));
}

Result<Ok> rename_file(std::string_view from, std::string_view to) {
    const std::string source = resolve(without_trailing_separators(from));
    const auto source_status = status_of(source);
    if (!source_status) return detail::io_fault(detail::Doing::Moving, source, ENOENT);
    const std::string wanted = without_trailing_separators(to);
    // an entry of the same name in any case blocks, unless it is the source itself
    const std::string existing = resolve(wanted);
    // Changing only the case must pass: for "a.txt" to "A.TXT", resolve() finds "a.txt", the
    // source itself, when no "A.TXT" exists.
    if (const auto st = status_of(existing); st && !same_entry(*st, *source_status))
        return detail::io_fault(detail::Doing::Moving, existing, EEXIST);
    // The folder takes its spelling from the disk, the file name from the caller; using `existing`
    // here would turn a case-only rename into no change.
    const std::string target = resolve(folder_of(wanted)) + file_name(wanted);
    if (target == source) return Ok{};
    // Does not replace, so a target that appears under this name after the check above is still
    // reported as taken.
    return detail::move_entry(source, target, false);
}

Result<Ok> copy_file(std::string_view from, std::string_view to) {
    auto opened = File::open(resolve(from), Access::Read);
    if (auto* e = std::get_if<rt::Fault>(&opened)) return *e;
    const File& in = std::get<File>(opened);
    return rewrite_through(resolve(to), [&](File& out) -> Result<Ok> {
        // An empty chunk marks the end: 2.5 MiB read in full chunks goes as 1, 1 and 0.5 MiB, then
        // one empty read.
        for (int64_t offset = 0;;) {
            auto chunk = in.read_at(offset, kCopyChunk);
            if (auto* e = std::get_if<rt::Fault>(&chunk)) return *e;
            const std::string& bytes = std::get<std::string>(chunk);
            if (bytes.empty()) return Ok{};
            if (auto r = out.write_at(offset, bytes); failed(r)) return r;
            offset += int64_t(bytes.size());
        }
    });
}

Result<Ok> replace_file(std::string_view from, std::string_view to) {
    const std::string source = resolve(from);
    if (!status_of(source)) return detail::io_fault(detail::Doing::Moving, source, ENOENT);
    // An existing target that differs only in case is resolved to its own name and replaced,
    // keeping that spelling.
    return detail::move_entry(source, resolve(to), true);
}

std::optional<std::string> read_all(std::string_view path) {
    auto bytes = read_file(path);
    if (failed(bytes)) return std::nullopt;
    return std::move(std::get<std::string>(bytes));
}

bool write_all(std::string_view path, std::string_view bytes) {
    return !failed(write_file(path, bytes));
}

bool append_line(std::string_view path, std::string_view line) {
    auto opened = File::open_for_append(resolve(path));
    if (failed(opened)) return false;
    File& file = std::get<File>(opened);
    const bool done = !failed(file.append(std::string(line) + "\r\n"));
    // The close stands first so that it runs even when the append failed; a failed close also
    // makes the result false.
    return !failed(file.close()) && done;
}

bool remove(std::string_view path) {
    return !failed(remove_file(path));
}

bool rename(std::string_view from, std::string_view to) {
    return !failed(rename_file(from, to));
}

bool copy(std::string_view from, std::string_view to) {
    return !failed(copy_file(from, to));
}

bool replace(std::string_view from, std::string_view to) {
    return !failed(replace_file(from, to));
}

}  // namespace files
