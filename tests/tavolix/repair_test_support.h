// Small generated table and memo files in a temporary folder, the box
// recorder, and readers of the header fields the repairs write.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/os/folders.h"
#include "tests/platform/files/temp_folder.h"
#include "tests/proclib/box_recorder.h"

namespace tavolix_test {

inline std::string le(uint64_t v, int width) {
    std::string s;
    for (int i = 0; i < width; ++i) s += char((v >> (8 * i)) & 0xff);
    return s;
}

inline uint64_t read_le(std::string_view bytes, size_t offset, int width) {
    uint64_t v = 0;
    for (int i = width - 1; i >= 0; --i) v = v * 256 + (unsigned char)bytes.at(offset + i);
    return v;
}

// A table file of `length` bytes: header length 296 and record length 100 by
// default, one character field filling the record, records of letters, the
// last byte as given.
inline std::string table_bytes(uint32_t count, int64_t length, char last = 26,
                               uint16_t header_len = 296, uint16_t reclen = 100,
                               uint8_t flags = 0) {
    std::string b(size_t(header_len), '\0');
    b[0] = 0x30;
    b.replace(4, 4, le(count, 4));
    b.replace(8, 2, le(header_len, 2));
    b.replace(10, 2, le(reclen, 2));
    b[28] = char(flags);
    if (header_len > 64) {
        b.replace(32, 4, "TEXT");
        b[43] = 'C';
        b.replace(44, 4, le(1, 4));
        b[48] = char(reclen > 1 && reclen <= 256 ? reclen - 1 : 1);
        b[64] = 0x0D;
    }
    while (int64_t(b.size()) < length) b += char('a' + b.size() % 26);
    b.resize(size_t(length));
    if (length > 0) b.back() = last;
    return b;
}

// A memo file header with next free block and block size, padded to length.
inline std::string memo_bytes(uint32_t next_free, uint16_t block, size_t length) {
    std::string b(length, '\0');
    for (int i = 0; i < 4; ++i) b[size_t(i)] = char((next_free >> (8 * (3 - i))) & 0xff);
    b[6] = char(block >> 8);
    b[7] = char(block & 0xff);
    return b;
}

// Stands a folder in for the test program's own, where the tool finds its
// template memo file and pictures, while it lives.
class ProgramFolder {
public:
    explicit ProgramFolder(const std::string& folder) { os::set_start_folder(folder); }
    ~ProgramFolder() { os::set_start_folder(std::nullopt); }
    ProgramFolder(const ProgramFolder&) = delete;
    ProgramFolder& operator=(const ProgramFolder&) = delete;
};

class RepairTest : public files_test::FilesTest {
protected:
    proclib_test::BoxRecorder rec;
};

}  // namespace tavolix_test
