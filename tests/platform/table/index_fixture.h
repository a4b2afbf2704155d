// Test helpers: the shared fixture files read whole, and the raw fields of a
// fixture table's records, for computing keys without the table engine.
#pragma once

#include <cstdint>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace index_test {

inline std::string fixture(const std::string& name) {
    std::ifstream in(std::string(TAVOLIX_FIXTURES) + "/" + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

struct RawRecord {
    uint32_t recno;
    bool deleted;
    std::map<std::string, std::string> fields;  // name -> stored bytes
};

// Records of a DBF by its header: offsets 8 (header length), 10 (record length)
// and the 32-byte field subrecords up to the 0x0D terminator.
inline std::vector<RawRecord> raw_records(const std::string& dbf) {
    auto u16 = [&](size_t at) {
        return size_t(uint8_t(dbf[at])) | size_t(uint8_t(dbf[at + 1])) << 8;
    };
    size_t count = size_t(uint8_t(dbf[4])) | size_t(uint8_t(dbf[5])) << 8;
    size_t header = u16(8), reclen = u16(10);
    struct Field {
        std::string name;
        size_t at, len;
    };
    std::vector<Field> fields;
    for (size_t f = 32; f + 32 <= header && dbf[f] != 0x0D; f += 32) {
        std::string name = dbf.substr(f, 11);
        name = name.substr(0, name.find('\0'));
        size_t at = size_t(uint8_t(dbf[f + 12])) | size_t(uint8_t(dbf[f + 13])) << 8;
        fields.push_back({name, at, size_t(uint8_t(dbf[f + 16]))});
    }
    std::vector<RawRecord> out;
    for (size_t r = 0; r < count; ++r) {
        std::string rec = dbf.substr(header + r * reclen, reclen);
        RawRecord raw{uint32_t(r + 1), rec[0] == '*', {}};
        for (const Field& f : fields) raw.fields[f.name] = rec.substr(f.at, f.len);
        out.push_back(std::move(raw));
    }
    return out;
}

}  // namespace index_test
