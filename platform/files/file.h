// One open file with positional access: reads and writes at an offset, size,
// size change, flushing to disk, and advisory byte-range locks. Every failure
// comes back as the run time's fault, numbered by what happened and naming
// the file, the system's reason and the offset; the fault seam is asked first.
//
// Locks are open-file-description locks: two opens of one file conflict even
// inside one process, and they go away with the descriptor.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/runtime/error.h"

namespace files {

using rt::Ok;
using rt::Result;

enum class Access { Read, Write, ReadWrite };
enum class LockResult { Granted, Conflict, Failed };

class File {
public:
    File() = default;
    ~File();
    File(File&& other) noexcept;
    File& operator=(File&& other) noexcept;
    File(const File&) = delete;
    File& operator=(const File&) = delete;

    // An existing regular file; never waits on a pipe or a device.
    static Result<File> open(const std::string& path, Access access);
    // Creates the file or empties the one of that name; read-write.
    static Result<File> create(const std::string& path);
    // Creates the file; fails with 7 when the name is taken.
    static Result<File> create_new(const std::string& path);
    // Creates the file when missing; every write goes to its end.
    static Result<File> open_for_append(const std::string& path);

    bool is_open() const { return fd_ >= 0; }
    const std::string& path() const { return path_; }
    bool can_read() const { return access_ != Access::Write; }
    bool can_write() const { return access_ != Access::Read; }

    // Up to count bytes from offset into out; fewer only at the end of the file.
    Result<size_t> read_into(int64_t offset, size_t count, char* out) const;
    Result<std::string> read_at(int64_t offset, size_t count) const;
    // All the bytes or a fault; the bytes before a failure stay written and
    // are counted in written when given.
    Result<Ok> write_at(int64_t offset, std::string_view bytes, size_t* written = nullptr);
    // At the end of a file opened for appending.
    Result<Ok> append(std::string_view bytes);
    Result<int64_t> size() const;
    // Grows with zero bytes or cuts.
    Result<Ok> resize(int64_t size);
    // Forces the data to disk.
    Result<Ok> flush();
    // Reserves disk space for the range without changing the size.
    bool reserve(int64_t offset, int64_t length);
    // Gives the file the permission bits of the file at path, when there is one.
    Result<Ok> take_mode_of(const std::string& path);
    // A fault only when the system reports one; closed in any case.
    Result<Ok> close();

    LockResult lock(int64_t start, int64_t length, bool exclusive);
    void unlock(int64_t start, int64_t length);

    // Identity of the file, for "this file is already open here".
    dev_t device() const { return dev_; }
    ino_t inode() const { return ino_; }

private:
    static Result<File> open_with(const std::string& path, int flags, Access access, bool creating);
    int fd_ = -1;
    std::string path_;
    Access access_ = Access::Read;
    dev_t dev_ = 0;
    ino_t ino_ = 0;
};

}  // namespace files
