// One open operating-system file of the engine: positional reads and writes
// that never go past what the file holds, size changes, flushing, and the
// advisory byte-range locks that exclude other openers.
//
// Locks are open-file-description locks, so two opens of one file conflict
// even inside one process, and they go away with the descriptor. They sit at
// offsets far beyond any table (files of this format stay below 2 GB), so they
// never cover real data: the usage byte (shared or exclusive open), the file
// lock range and one byte per record inside that range.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/table/table_errors.h"

namespace table {

enum class LockResult { Granted, Conflict, Failed };

class OsFile {
public:
    OsFile() = default;
    ~OsFile();
    OsFile(OsFile&& other) noexcept;
    OsFile& operator=(OsFile&& other) noexcept;
    OsFile(const OsFile&) = delete;
    OsFile& operator=(const OsFile&) = delete;

    // Opens an existing file; read_only false asks for read-write. Errors:
    // 1705 access denied, 1 when missing (the caller names its own number).
    static Result<OsFile> open(const std::string& path, bool read_only);
    // Creates a fresh file (truncating one of that name), read-write.
    static Result<OsFile> create(const std::string& path);

    bool is_open() const { return fd_ >= 0; }
    bool read_only() const { return read_only_; }
    int64_t size() const;
    // Reads up to count bytes at offset; fewer at the end of the file.
    std::string read_at(int64_t offset, size_t count) const;
    // Fills out with exactly count bytes, false when the file ends first.
    bool read_exact(int64_t offset, size_t count, char* out) const;
    // Serves small reads from a window of the file; only for files no other
    // opener writes. Every write through this object drops the window.
    void set_read_window(bool on);
    // Writes all bytes; a full disk gives 56, other failures 1705.
    Result<Ok> write_at(int64_t offset, std::string_view bytes);
    Result<Ok> truncate(int64_t size);
    Result<Ok> sync();
    void close();

    // Identity for "this table is already open here".
    dev_t device() const { return dev_; }
    ino_t inode() const { return ino_; }

    LockResult lock_usage(bool exclusive);
    LockResult lock_file();
    void unlock_file();
    LockResult lock_record(uint32_t recno);
    void unlock_record(uint32_t recno);

private:
    LockResult set_lock(int64_t start, int64_t length, short type);
    bool read_direct(int64_t offset, size_t count, char* out) const;
    int fd_ = -1;
    bool read_only_ = false;
    bool windowed_ = false;
    mutable std::string window_;
    mutable int64_t window_start_ = -1;
    dev_t dev_ = 0;
    ino_t ino_ = 0;
};

}  // namespace table
