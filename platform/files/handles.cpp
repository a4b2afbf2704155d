// The process's table of open file handles and the operations on them. One
// recursive mutex guards the table, so handles may be shared between threads
// and the fault hook may itself call into this module.
#include <algorithm>
#include <limits>
#include <map>
#include <mutex>

#include "platform/files/file.h"
#include "platform/files/files.h"

namespace files {
namespace {

// Both the size of one refill and the limit for using it: fread takes requests this large or
// larger straight from the file.
constexpr size_t kReadAhead = 64 * 1024;

// `position` is where the next read or write starts. `ahead` covers the file from `ahead_start`
// for its own length, and any change made through the handle must empty it.
struct OpenFile {
    File file;
    bool buffered = true;
    int64_t position = 0;
    std::string ahead;  // bytes read ahead from `ahead_start`, buffered handles only
    int64_t ahead_start = 0;
};

std::recursive_mutex table_mutex;
std::map<Handle, OpenFile> table;

// The pointer leads into the table, so callers hold table_mutex for as long as they use it.
OpenFile* find(Handle h) {
    auto it = table.find(h);
    return it == table.end() ? nullptr : &it->second;
}

int64_t size_of(const File& file) {
    auto size = file.size();
    return failed(size) ? -1 : std::get<int64_t>(size);
}

// What the file holds there; a read error ends the bytes as the end of the file does.
std::string read_from(const File& file, size_t count, int64_t offset) {
    auto bytes = file.read_at(offset, count);
    return failed(bytes) ? std::string() : std::move(std::get<std::string>(bytes));
}

// With 1, 2 and 4 open the next handle is 3, so a number kept after fclose may later name another
// file. The caller holds the lock.
Handle add(OpenFile file) {
    Handle h = 1;  // lowest free number; 0 is never handed out
    while (table.contains(h)) ++h;
    table.emplace(h, std::move(file));
    return h;
}

Handle add_opened(Result<File> opened, bool buffered) {
    if (failed(opened)) return kInvalid;
    std::lock_guard lock(table_mutex);
    OpenFile file;
    file.file = std::move(std::get<File>(opened));
    file.buffered = buffered;
    return add(std::move(file));
}

// Serves the request from `ahead` only when all of it lies there. With bytes 0 to 65535 held,
// position 65530 and count 10, only 6 remain, so a new block is read from 65530. Near the end of
// the file this rereads each time and so picks up bytes added since.
std::string read_buffered(OpenFile& file, size_t count) {
    const int64_t end = file.ahead_start + static_cast<int64_t>(file.ahead.size());
    if (file.position < file.ahead_start || file.position > end ||
        static_cast<int64_t>(count) > end - file.position) {
        file.ahead = read_from(file.file, kReadAhead, file.position);
        file.ahead_start = file.position;
    }
    const size_t from = static_cast<size_t>(file.position - file.ahead_start);
    return from >= file.ahead.size() ? std::string() : file.ahead.substr(from, count);
}

}  // namespace

Handle fopen(std::string_view path, int mode) {
    static constexpr Access kAccess[] = {Access::Read, Access::Write, Access::ReadWrite};
    const int access = mode % 10;
    // Mode 12 gives access 2, unbuffered; 3 to 9 and negative modes are refused before kAccess is
    // indexed.
    if (mode < 0 || mode > 12 || access > 2 || (mode > 2 && mode < 10)) return kInvalid;
    return add_opened(File::open(resolve(path), kAccess[access]), mode < 10);
}

Handle fcreate(std::string_view path) {
    return add_opened(File::create(resolve(path)), true);
}

int64_t fseek(Handle h, int64_t offset, Origin origin) {
    std::lock_guard lock(table_mutex);
    OpenFile* file = find(h);
    if (!file) return -1;
    int64_t base = 0;
    if (origin == Origin::Current) base = file->position;
    if (origin == Origin::End) base = size_of(file->file);
    if (base < 0 || (offset < 0 && base + offset < 0)) return -1;
    // Compared by subtraction, since base + offset itself could overflow. A position past the end
    // of the file is accepted.
    if (offset > 0 && base > std::numeric_limits<int64_t>::max() - offset) return -1;
    file->position = base + offset;
    return file->position;
}

std::string fread(Handle h, size_t count) {
    std::lock_guard lock(table_mutex);
    OpenFile* file = find(h);
    if (!file || !file->file.can_read() || count == 0) return {};
    std::string bytes;
    if (file->buffered && count < kReadAhead) {
        bytes = read_buffered(*file, count);
    } else {
        // never allocate more than the file still holds
        const int64_t left = std::max<int64_t>(size_of(file->file) - file->position, 0);
        // `left` is never negative, even past the end or when the size is unknown, so the unsigned
        // comparison holds.
        bytes = read_from(file->file, std::min<uint64_t>(count, left), file->position);
    }
    file->position += static_cast<int64_t>(bytes.size());
    return bytes;
}

size_t fwrite(Handle h, std::string_view bytes) {
    std::lock_guard lock(table_mutex);
    OpenFile* file = find(h);
    if (!file || !file->file.can_write() || bytes.empty()) return 0;
    // Dropped before the write, since even a failing one may have changed bytes held here.
    file->ahead.clear();
    size_t written = 0;
    (void)file->file.write_at(file->position, bytes, &written);
    // Moves by what reached the file: if 40 of 100 bytes were written, the position advances 40
    // and the caller gets 40.
    file->position += static_cast<int64_t>(written);
    return written;
}

int64_t flength(Handle h) {
    std::lock_guard lock(table_mutex);
    OpenFile* file = find(h);
    return file ? size_of(file->file) : -1;
}

bool fchsize(Handle h, int64_t size) {
    std::lock_guard lock(table_mutex);
    OpenFile* file = find(h);
    if (!file || !file->file.can_write() || size < 0) return false;
    file->ahead.clear();
    return !failed(file->file.resize(size));
}

bool fflush(Handle h) {
    std::lock_guard lock(table_mutex);
    OpenFile* file = find(h);
    if (!file) return false;
    // No written data waits here, and nothing is forced to disk; the next buffered read fetches
    // from the file again.
    file->ahead.clear();
    return true;
}

bool fclose(Handle h) {
    std::lock_guard lock(table_mutex);
    auto it = table.find(h);
    if (it == table.end()) return false;
    const bool closed = !failed(it->second.file.close());
    // The entry goes even when closing reported a fault, so the handle is unknown afterwards
    // either way.
    table.erase(it);
    return closed;
}

int fclose_all() {
    std::lock_guard lock(table_mutex);
    // Counted before the table is emptied; unlike fclose, no close fault is reported.
    const int count = static_cast<int>(table.size());
    table.clear();
    return count;
}

std::vector<Handle> open_handles() {
    std::lock_guard lock(table_mutex);
    std::vector<Handle> handles;
    for (const auto& [h, file] : table) handles.push_back(h);
    return handles;
}

}  // namespace files
