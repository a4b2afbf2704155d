// The few header fields the tool reads and writes directly, as raw bytes, and
// what it derives from them and the file length.
//
// Table file: record count at 4 (4 bytes), header length at 8 (2 bytes), record
// length at 10 (2 bytes, deletion flag included), all little-endian; flags at 28
// (bit 0: a structural compound index belongs to the table). Record n (from 1)
// begins at header length + (n - 1) * record length; one end byte 26 follows
// the last record. Memo file: next free block at 0 (4 bytes) and block size at
// 6 (2 bytes), big-endian; its declared length is their product.
#pragma once

#include <cstdint>

#include "platform/files/files.h"

namespace tavolix {

inline constexpr int64_t kCountOffset = 4;
inline constexpr int64_t kFlagsOffset = 28;
inline constexpr char kEndByte = 26;

struct DbfHeader {
    int64_t file_len = 0;
    int64_t rec_no = 0;  // the header's record count
    int64_t kopf = 0;    // header length + 1: the header with the end byte
    int64_t reclen = 0;

    int64_t expected_length(int64_t records) const { return kopf + records * reclen; }
    // False for a record length of 0 or a file shorter than kopf: no count then.
    bool describes_file() const { return reclen > 0 && file_len >= kopf; }
    // The count from the file length; needs describes_file().
    double recordcnt() const { return double(file_len - kopf) / double(reclen); }
    bool count_is_whole() const { return (file_len - kopf) % reclen == 0; }
    int64_t whole_records() const { return (file_len - kopf) / reclen; }
};

// Reads the fields from an open handle; missing bytes of a short file read as 0.
DbfHeader read_dbf_header(files::Handle h);

struct MemoHeader {
    int64_t file_len = 0;
    int64_t block = 0;  // block size in bytes
    int64_t frei = 0;   // number of the next free block

    int64_t declared_length() const { return block * frei; }
};

MemoHeader read_memo_header(files::Handle h);

}  // namespace tavolix
