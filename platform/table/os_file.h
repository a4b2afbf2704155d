// One open file of the engine: positional reads that never go past what the
// file holds, writes, size changes, flushing, and the advisory byte-range
// locks that exclude other openers, on the file layer's positional file.
//
// The locks sit at offsets far beyond any table (files of this format stay
// below 2 GB), so they never cover real data: the usage byte (shared or
// exclusive open), the file lock range and one byte per record inside it.
//
// With holding on (only for files no other opener uses), hold() keeps
// bytes that lengthen the file in memory, to reach it in large pieces; reads
// and size see them. Only bytes whose disk space is reserved are held, so a
// full disk still fails a direct write of the bytes that meet it.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/files/file.h"
#include "platform/table/table_errors.h"

namespace table {

using files::LockResult;

class OsFile {
public:
    OsFile() = default;
    ~OsFile();
    OsFile(OsFile&& other) noexcept;
    OsFile& operator=(OsFile&& other) noexcept;
    OsFile(const OsFile&) = delete;
    OsFile& operator=(const OsFile&) = delete;

    // Opens an existing file; read_only false asks for read-write. The faults
    // of the file layer: 1 missing, 1705 refused, 1104 another failure.
    static Result<OsFile> open(const std::string& path, bool read_only);
    // Creates a fresh file (truncating one of that name), read-write.
    static Result<OsFile> create(const std::string& path);

    bool is_open() const { return file_.is_open(); }
    bool read_only() const { return read_only_; }
    Result<int64_t> size() const;
    // Reads up to count bytes at offset; fewer at the end of the file.
    Result<std::string> read_at(int64_t offset, size_t count) const;
    // Fills out with exactly count bytes; false when the file ends first.
    Result<bool> read_exact(int64_t offset, size_t count, char* out) const;
    // Serves small reads that go on one after another from a window of the
    // file. Every write through this object drops the window; bytes another
    // opener writes meanwhile are not seen in it, so reads that must see the
    // file as it is now go through read_now.
    void set_read_window(bool on);
    // As read_exact, from the file itself, whatever the window holds.
    Result<bool> read_now(int64_t offset, size_t count, char* out) const;
    // Writes what is held, then the bytes.
    Result<Ok> write_at(int64_t offset, std::string_view bytes);
    // Bytes held back are dropped from size on; the rest stay held.
    Result<Ok> truncate(int64_t size);
    // Writes what is held, then forces the file to disk.
    Result<Ok> sync();
    // Closes without writing what is held; owners write it first.
    void close();

    // Only for files no other opener changes: their length is then kept here.
    Result<Ok> set_holding(bool on);
    bool holding() const { return holding_; }
    // Whether count bytes at offset could be held: holding is on, they
    // continue the held bytes (or lengthen the file) and their space is
    // reserved, which this reserves when it can.
    bool can_hold(int64_t offset, size_t count);
    // Holds the bytes when can_hold allows, else leaves them to the caller.
    bool hold(int64_t offset, std::string_view bytes);
    // Held bytes worth writing out.
    bool held_full() const { return held_.size() >= kHeldLimit; }
    // Writes what is held; on failure the held bytes are dropped.
    Result<Ok> write_held();
    // Holds the bytes when it can, writing out what is held once it is
    // full, else writes them through.
    Result<Ok> hold_or_write_at(int64_t offset, std::string_view bytes);

    // Identity for "this table is already open here".
    dev_t device() const { return file_.device(); }
    ino_t inode() const { return file_.inode(); }

    LockResult lock_usage(bool exclusive);
    LockResult lock_file();
    void unlock_file();
    LockResult lock_record(uint32_t recno);
    void unlock_record(uint32_t recno);

private:
    static constexpr size_t kHeldLimit = size_t{1} << 20;
    Result<size_t> read_file(int64_t offset, size_t count, char* out) const;
    bool reserve(int64_t offset, int64_t end);
    Result<Ok> write_direct(int64_t offset, std::string_view bytes);
    void refresh_disk_size();
    files::File file_;
    bool read_only_ = false;
    bool windowed_ = false;
    mutable std::string window_;
    mutable int64_t window_start_ = -1;
    mutable int64_t last_read_ = -1;  // where the last small read began
    mutable size_t last_count_ = 0;
    bool holding_ = false;
    std::string held_;  // bytes not yet written, from held_at_ on
    int64_t held_at_ = 0;
    int64_t reserved_end_ = 0;  // disk space is reserved up to here
    int64_t disk_size_ = -1;    // the file's length with holding on, else -1
};

}  // namespace table
