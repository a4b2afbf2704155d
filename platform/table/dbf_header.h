// The table file's header: the 32-byte prefix, the 32-byte field descriptors,
// the terminator and the 263-byte backlink; the bit assignment of the
// _NullFlags system field; and the layout of a new table from a field list.
//
// Layout read (integers little-endian): 0 file type, 1-3 last update YY MM DD,
// 4 record count (4), 8 header length (2), 10 record length (2), 28 table
// flags, 29 code-page mark, 32 descriptors until 0x0D. A descriptor holds the
// name (11, NUL padded), the type letter at 11, the displacement at 12 (4),
// width 16, decimals 17, flags 18, next autoincrement value 19 (4) and step 23.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/table/field_names.h"
#include "platform/table/table_errors.h"

namespace table {

namespace field_flag {
constexpr uint8_t kSystem = 0x01;
constexpr uint8_t kNullable = 0x02;
constexpr uint8_t kBinary = 0x04;
constexpr uint8_t kAutoincrement = 0x08;
}  // namespace field_flag

namespace table_flag {
constexpr uint8_t kStructuralIndex = 0x01;
constexpr uint8_t kHasMemo = 0x02;
constexpr uint8_t kDatabaseContainer = 0x04;
}  // namespace table_flag

constexpr size_t kDescriptorSize = 32;
constexpr size_t kBacklinkSize = 263;
constexpr size_t kMaxRecordLength = 65500;

struct Field {
    std::string name;
    char type = 'C';
    uint32_t offset = 0;  // displacement in the record; the deletion byte is at 0
    uint8_t width = 0;
    uint8_t decimals = 0;
    uint8_t flags = 0;
    uint32_t autoinc_next = 0;
    uint8_t autoinc_step = 0;
    int null_bit = -1;       // bit in _NullFlags that marks NULL, -1 when none
    int varlength_bit = -1;  // bit that marks a V or Q value shorter than the field

    bool system() const { return flags & field_flag::kSystem; }
    bool nullable() const { return flags & field_flag::kNullable; }
    bool binary() const { return flags & field_flag::kBinary; }
    bool autoincrement() const { return type == 'I' && (flags & field_flag::kAutoincrement); }
    // Kept in the memo file: M, G, W and the older picture type P.
    bool in_memo_file() const { return type == 'M' || type == 'G' || type == 'W' || type == 'P'; }
};

struct Header {
    uint8_t version = 0x30;
    uint8_t update_yy = 0, update_mm = 0, update_dd = 0;
    uint32_t record_count = 0;
    uint16_t header_length = 0;
    uint16_t record_length = 0;
    uint8_t flags = 0;
    uint8_t codepage_mark = 0;
    std::vector<Field> fields;  // in file order, the _NullFlags field included; see add_field
    int nullflags_field = -1;   // index into fields, -1 when the table has none
    std::string backlink;       // raw; empty for the older versions without one

    bool has_memo_fields() const;
    bool has_structural_index() const { return flags & table_flag::kStructuralIndex; }
    bool writable_version() const { return version == 0x30 || version == 0x31 || version == 0x32; }
    // Appends a field and indexes its name for find.
    void add_field(Field f);
    // Index of a user field by name, case-blind; system fields are not found.
    int find(std::string_view name) const;

private:
    FieldNames names_;
    size_t indexed_ = 0;  // how many of fields add_field has indexed
};

constexpr size_t kPrefixSize = 32;

// The header length from the first 32 bytes, or 15 when they are too few.
Result<uint16_t> header_length_of(std::string_view prefix);

// Parses a header from its first header_length bytes. Every refusal is error
// 15 with the reason and the byte offset in the message.
Result<Header> parse_header(std::string_view bytes);

// The header bytes for a table of one of the writable versions.
std::string serialise_header(const Header& h);

// Sets null_bit and varlength_bit from the field order and flags.
void assign_null_bits(Header& h);

// A field as a new table's field list gives it.
struct FieldSpec {
    std::string name;
    char type = 'C';
    int width = 0;  // 0: the fixed width of the type
    int decimals = 0;
    bool nullable = false;
    bool binary = false;
    bool autoincrement = false;
    uint32_t autoinc_next = 1;
    uint8_t autoinc_step = 1;
};

// The header of a new, empty table: checks names, types and widths (11 for a
// bad list), lays out displacements, adds _NullFlags when needed and chooses
// the file type. The last-update date is left for the writer to stamp.
Result<Header> layout_table(const std::vector<FieldSpec>& specs, uint8_t codepage_mark);

// Stamps the last-update date with today.
void stamp_update_date(Header& h);

}  // namespace table
