// Reading and appending memo blocks, with every bound checked against the
// file's real length.
#include "platform/table/memo_file.h"

#include <algorithm>

#include "platform/table/byte_order.h"
#include "platform/table/lock_retry.h"

namespace table {

namespace {

rt::Fault memo_fault(const std::string& path, const std::string& reason) {
    return fault(err::kMemoInvalid, path, "Memo file is missing or is invalid: " + reason);
}

// Rounds the header up to whole blocks, which is also the number of the first block data may use:
// 8 for a block size of 64, 1 for 1000. The size must not be 0; open refuses that and create
// replaces it.
uint32_t header_blocks(uint16_t block_size) {
    return uint32_t((kMemoHeaderSize + block_size - 1) / block_size);
}

}  // namespace

Result<MemoFile> MemoFile::open(const std::string& path, bool read_only) {
    auto f = OsFile::open(path, read_only);
    if (auto* e = std::get_if<rt::Fault>(&f)) {
        // Only a missing file becomes the memo fault; other faults of opening keep their own
        // number.
        if (e->number != err::kFileNotFound) return *e;
        return memo_fault(path, "file not found");
    }
    MemoFile m;
    m.file_ = std::move(std::get<OsFile>(f));
    m.path_ = path;
    if (auto r = m.measure(); failed(r)) return std::get<rt::Fault>(r);
    auto read = m.file_.read_at(0, 8);
    if (auto* e = std::get_if<rt::Fault>(&read)) return *e;
    const std::string& head = std::get<std::string>(read);
    if (head.size() < 8) return memo_fault(path, "file shorter than its header");
    m.next_free_ = bytes::be(head, 0, 4);
    m.block_size_ = uint16_t(bytes::be(head, 6, 2));
    m.written_next_free_ = m.next_free_;
    if (m.block_size_ == 0) return memo_fault(path, "block size 0 (byte 6)");
    // With blocks of 64 bytes, 7 gives 448 and is refused, while 8 gives 512 and passes. The
    // product is taken in 64 bits so that a large block number cannot wrap round.
    if (uint64_t(m.next_free_) * m.block_size_ < kMemoHeaderSize)
        return memo_fault(path, "next free block inside the header (byte 0)");
    return m;
}

Result<MemoFile> MemoFile::create(const std::string& path, uint16_t block_size) {
    auto f = OsFile::create(path);
    if (auto* e = std::get_if<rt::Fault>(&f)) return *e;
    MemoFile m;
    m.file_ = std::move(std::get<OsFile>(f));
    m.path_ = path;
    m.block_size_ = block_size ? block_size : 64;
    if (auto r = m.reset(); failed(r)) return std::get<rt::Fault>(r);
    return m;
}

// Const because read needs it too, which is why size_ is mutable. On a fault size_ keeps its last
// value.
Result<Ok> MemoFile::measure() const {
    auto s = file_.size();
    if (auto* e = std::get_if<rt::Fault>(&s)) return *e;
    size_ = std::get<int64_t>(s);
    return Ok{};
}

// One read takes the block header with the start of the data, which for most
// values is all of it; a longer value reads its rest straight into place.
Result<MemoBlock> MemoFile::read(uint32_t block) const {
    constexpr int64_t kFirstRead = 512;
    const int64_t at = int64_t(block) * block_size_;
    // Another opener may have grown the file since its length was taken.
    if (at + 8 > size_)
        if (auto r = measure(); failed(r)) return std::get<rt::Fault>(r);
    // Blocks that start inside the header are refused as well, so with 64-byte blocks 0 to 7 are
    // never read as data.
    if (at < int64_t(kMemoHeaderSize) || at + 8 > size_)
        return memo_fault(path_, "block " + std::to_string(block) + " outside the file");
    char first[kFirstRead];
    const int64_t got = std::min(kFirstRead, size_ - at);
    auto whole = file_.read_exact(at, size_t(got), first);
    if (auto* e = std::get_if<rt::Fault>(&whole)) return *e;
    if (!std::get<bool>(whole))
        return memo_fault(path_, "block " + std::to_string(block) + " unreadable");
    std::string_view hv(first, 8);
    MemoBlock b;
    b.type = bytes::be(hv, 0, 4);
    const int64_t length = bytes::be(hv, 4, 4);
    // The length comes from the file, so it is checked before any memory is reserved for it.
    if (at + 8 + length > size_)
        if (auto r = measure(); failed(r)) return std::get<rt::Fault>(r);
    if (at + 8 + length > size_)
        return memo_fault(path_,
                          "block " + std::to_string(block) + " runs past the end of the file");
    // A value of 1000 bytes in a long enough file gives 504 bytes from the first read and leaves
    // 496 for the second, at offset 512 of the block.
    const int64_t held = std::min(length, got - 8);
    b.data.reserve(size_t(length));
    b.data.assign(first + 8, size_t(held));
    if (held < length) {
        b.data.resize(size_t(length));
        auto rest = file_.read_exact(at + 8 + held, size_t(length - held), b.data.data() + held);
        if (auto* e = std::get_if<rt::Fault>(&rest)) return *e;
        if (!std::get<bool>(rest))
            return memo_fault(path_, "block " + std::to_string(block) + " unreadable");
    }
    return b;
}

Result<uint32_t> MemoFile::append(uint32_t type, std::string_view data) {
    if (!holding_) return append_shared(type, data);
    const uint32_t block = std::max(next_free_, header_blocks(block_size_));
    const uint64_t blocks = blocks_for(data.size());
    // The limit applies to the end of the last block, padding included.
    if ((uint64_t(block) + blocks) * block_size_ > 0x7FFFFFFFu)
        return fault(err::kDiskFull, path_, "Memo file would exceed 2 GB");
    std::string out = block_bytes(type, data, blocks);
    const int64_t at = int64_t(block) * block_size_;
    // Once held, the blocks count in next_free_ and size_ at once: the next append goes behind
    // them and the bounds check in read accepts them. The header follows in write_held.
    if (file_.hold(at, out)) {
        next_free_ = block + uint32_t(blocks);
        size_ = std::max(size_, at + int64_t(out.size()));
        return block;
    }
    // What is held goes out first, so the header that write_blocks writes next does not count
    // blocks still missing from the file. The block number stays valid, as a successful write_held
    // leaves next_free_ alone.
    if (auto r = write_held(); failed(r)) return std::get<rt::Fault>(r);
    return write_blocks(block, out);
}

Result<uint32_t> MemoFile::append_shared(uint32_t type, std::string_view data) {
    // Another opener may have moved the next free block: take it from the
    // file while the header is locked, so two writers never share blocks.
    if (lock_with_retry([&] { return file_.lock_file(); }) != LockResult::Granted)
        return fault(err::kLockedByOther, path_, "Memo file header is locked by another user");
    // The result starts as the size fault and keeps it when the value does not fit. All paths
    // after the lock meet at the single unlock below.
    Result<uint32_t> r = fault(err::kDiskFull, path_, "Memo file would exceed 2 GB");
    auto head = file_.read_at(0, 4);
    auto measured = measure();
    if (auto* e = std::get_if<rt::Fault>(&head))
        r = *e;
    else if (auto* m = std::get_if<rt::Fault>(&measured))
        r = *m;
    else {
        const std::string& bytes4 = std::get<std::string>(head);
        // The larger number wins: with 20 here and 26 in the file the value goes to block 26. A
        // header read short leaves the number known here.
        if (bytes4.size() == 4)
            next_free_ = std::max(next_free_, uint32_t(bytes::be(bytes4, 0, 4)));
        const uint32_t block = std::max(next_free_, header_blocks(block_size_));
        const uint64_t blocks = blocks_for(data.size());
        if ((uint64_t(block) + blocks) * block_size_ <= 0x7FFFFFFFu)
            r = write_blocks(block, block_bytes(type, data, blocks));
    }
    file_.unlock_file();
    return r;
}

// The count must come from blocks_for with the same data, or the copy would run past the buffer.
// For 100 bytes in 64-byte blocks that is 2 blocks, with 20 zero bytes after the data.
std::string MemoFile::block_bytes(uint32_t type, std::string_view data, uint64_t blocks) const {
    std::string out(blocks * block_size_, '\0');
    bytes::put_be(out, 0, type, 4);
    bytes::put_be(out, 4, data.size(), 4);
    std::copy(data.begin(), data.end(), out.begin() + 8);
    return out;
}

// The data is written before the header, so a failed data write leaves the file's next free block
// as it was. next_free_ has moved by then, and a later append goes behind these blocks.
Result<uint32_t> MemoFile::write_blocks(uint32_t block, const std::string& out) {
    const int64_t at = int64_t(block) * block_size_;
    next_free_ = block + uint32_t(out.size() / block_size_);
    if (auto r = file_.write_at(at, out); failed(r)) return std::get<rt::Fault>(r);
    size_ = std::max(size_, at + int64_t(out.size()));
    if (auto r = write_header(); failed(r)) return std::get<rt::Fault>(r);
    return block;
}

// Counts the 8-byte block header and rounds up: with 64-byte blocks 56 bytes take one block and 57
// take two. An empty value still takes one.
uint64_t MemoFile::blocks_for(size_t length) const {
    return (8 + uint64_t(length) + block_size_ - 1) / block_size_;
}

// From here on append takes no lock and trusts next_free_ in memory without reading the header
// again.
Result<Ok> MemoFile::hold_writes() {
    holding_ = true;
    return file_.set_holding(true);
}

bool MemoFile::can_hold(size_t length) {
    // The same block append would choose, so the answer holds for the next append. When writes are
    // not being held, no space is asked for.
    const uint32_t block = std::max(next_free_, header_blocks(block_size_));
    return holding_ &&
           file_.can_hold(int64_t(block) * block_size_, blocks_for(length) * block_size_);
}

Result<Ok> MemoFile::write_held() {
    if (auto r = file_.write_held(); failed(r)) {
        // size_ had counted the dropped blocks too, so both it and the next free block go back to
        // what the file has.
        next_free_ = written_next_free_;
        (void)measure();  // the write's fault is the one to report
        return r;
    }
    if (next_free_ == written_next_free_) return Ok{};
    return write_header();
}

Result<Ok> MemoFile::reset() {
    // The header fills whole blocks, so with a block size of 1000 it takes 1000 bytes and data
    // starts at block 1.
    next_free_ = header_blocks(block_size_);
    std::string head(size_t(next_free_) * block_size_, '\0');
    bytes::put_be(head, 0, next_free_, 4);
    bytes::put_be(head, 6, block_size_, 2);
    if (auto r = file_.truncate(0); failed(r)) return r;
    size_ = int64_t(head.size());
    written_next_free_ = next_free_;
    if (auto r = file_.write_at(0, head); failed(r)) return r;
    return file_.write_held();
}

Result<Ok> MemoFile::write_header() {
    std::string head(8, '\0');
    bytes::put_be(head, 0, next_free_, 4);
    bytes::put_be(head, 6, block_size_, 2);
    if (auto r = file_.write_at(0, head); failed(r)) return r;
    // Set only after the write succeeded; until then it differs from next_free_ and write_held
    // tries the header again.
    written_next_free_ = next_free_;
    return Ok{};
}

}  // namespace table
