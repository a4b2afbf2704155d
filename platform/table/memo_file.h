// The memo file (FPT) of a table: its 512-byte header (next free block at 0
// and block size at 6, both big-endian), and blocks that each begin with an
// 8-byte header of type (1 text, 0 picture or binary) and length, big-endian.
//
// A new or changed value always goes into new blocks at the next free block,
// which then moves past it; old blocks are left for pack to drop.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/table/os_file.h"

namespace table {

constexpr size_t kMemoHeaderSize = 512;
constexpr uint32_t kMemoText = 1;
constexpr uint32_t kMemoBinary = 0;

struct MemoBlock {
    uint32_t type = kMemoText;
    std::string data;
};

class MemoFile {
public:
    // Error 41 when the file is missing or its header is invalid; the file
    // layer's fault when it cannot be opened or read.
    static Result<MemoFile> open(const std::string& path, bool read_only);
    static Result<MemoFile> create(const std::string& path, uint16_t block_size);

    uint16_t block_size() const { return block_size_; }
    uint32_t next_free() const { return next_free_; }
    OsFile& file() { return file_; }

    // Error 41 when the block or its length lies outside the file, 1104 when
    // the system cannot read it.
    Result<MemoBlock> read(uint32_t block) const;
    // Writes a value into new blocks and gives the first block's number.
    Result<uint32_t> append(uint32_t type, std::string_view data);
    // For a file no other opener uses: appended blocks are held in memory
    // when their space is reserved, and the header's next free block waits
    // for write_held, which writes the blocks first and then the header.
    // A value that cannot be held goes out directly after what is held.
    Result<Ok> hold_writes();
    // Whether a value of that length would be held (reserving its space).
    bool can_hold(size_t length);
    // On failure the held blocks are dropped and their numbers reused.
    Result<Ok> write_held();
    // Empties the file down to its header.
    Result<Ok> reset();

private:
    // Takes the file's length afresh.
    Result<Ok> measure() const;
    Result<Ok> write_header();
    uint64_t blocks_for(size_t length) const;
    Result<uint32_t> append_shared(uint32_t type, std::string_view data);
    std::string block_bytes(uint32_t type, std::string_view data, uint64_t blocks) const;
    Result<uint32_t> write_blocks(uint32_t block, const std::string& out);
    OsFile file_;
    mutable int64_t size_ = 0;  // the file's length as last seen
    bool holding_ = false;
    uint32_t written_next_free_ = 0;  // the next free block the file's header holds
    std::string path_;
    uint16_t block_size_ = 64;
    uint32_t next_free_ = 0;
};

}  // namespace table
