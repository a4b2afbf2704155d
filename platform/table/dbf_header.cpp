// Parsing, writing and laying out the table file header.
#include "platform/table/dbf_header.h"

#include <algorithm>
#include <cassert>
#include <cctype>
#include <ctime>

#include "platform/table/byte_order.h"
#include "platform/table/names.h"

namespace table {

namespace {

rt::Fault not_a_table(const std::string& reason, size_t offset) {
    return fault(err::kNotATable, {},
                 "Not a table: " + reason + " (byte " + std::to_string(offset) + ")");
}

rt::Fault bad_field(const std::string& name, const std::string& reason, size_t offset) {
    return fault(
        err::kNotATable, name,
        "Not a table: field " + name + ": " + reason + " (byte " + std::to_string(offset) + ")");
}

// Wider than Header::writable_version, which accepts only 0x30 to 0x32; the other types can be
// parsed but are not written.
bool readable_version(uint8_t v) {
    return v == 0x30 || v == 0x31 || v == 0x32 || v == 0x03 || v == 0x83 || v == 0xF5;
}

bool known_type(char t) {
    return std::string_view("CNFDTLMGBIYVQWP0").find(t) != std::string_view::npos;
}

// The width a type always has, 0 when the width is free.
int fixed_width(char t) {
    // Applied to new tables only; parse_header takes the width that the file gives.
    switch (t) {
        case 'D':
        case 'T':
        case 'B':
        case 'Y':
            return 8;
        case 'I':
        case 'M':
        case 'G':
        case 'W':
            return 4;
        case 'L':
            return 1;
        default:
            return 0;
    }
}

}  // namespace

bool Header::has_memo_fields() const {
    return std::any_of(fields.begin(), fields.end(),
                       [](const Field& f) { return f.in_memo_file(); });
}

// The index is taken before the push, while size() is still the new field's position. System
// fields are left out of the name index but still count in indexed_, which find compares with the
// number of fields.
void Header::add_field(Field f) {
    if (!f.system() && f.type != '0') names_.add(f.name, int(fields.size()));
    fields.push_back(std::move(f));
    ++indexed_;
}

int Header::find(std::string_view name) const {
    assert(indexed_ == fields.size() && "fields are added with add_field");
    return names_.find(name);
}

// Lets a caller read 32 bytes, learn the full length and then hand that many to parse_header.
// Bytes 48 01 at offset 8 give 0x0148, or 328.
Result<uint16_t> header_length_of(std::string_view prefix) {
    if (prefix.size() < kPrefixSize)
        return not_a_table("file shorter than the header prefix", prefix.size());
    return uint16_t(bytes::le(prefix, 8, 2));
}

// Bits are dealt out in field order, and a field's length bit comes before its null bit. A
// nullable V followed by a nullable C gets length bit 0 and null bit 1, and the C gets null bit 2.
// Without a _NullFlags field every bit stays -1.
void assign_null_bits(Header& h) {
    int bit = 0;
    for (Field& f : h.fields) {
        f.null_bit = f.varlength_bit = -1;
        if (h.nullflags_field < 0 || f.type == '0') continue;
        if (f.type == 'V' || f.type == 'Q') f.varlength_bit = bit++;
        if (f.nullable()) f.null_bit = bit++;
    }
}

Result<Header> parse_header(std::string_view b) {
    if (b.size() < kPrefixSize) return not_a_table("file shorter than the header prefix", b.size());
    Header h;
    h.version = uint8_t(b[0]);
    if (!readable_version(h.version)) return not_a_table("unknown file type", 0);
    h.update_yy = uint8_t(b[1]);
    h.update_mm = uint8_t(b[2]);
    h.update_dd = uint8_t(b[3]);
    h.record_count = bytes::le(b, 4, 4);
    h.header_length = uint16_t(bytes::le(b, 8, 2));
    h.record_length = uint16_t(bytes::le(b, 10, 2));
    h.flags = uint8_t(b[28]);
    h.codepage_mark = uint8_t(b[29]);
    // The least possible header is the prefix and the terminator. With the size check that
    // follows, any index below header_length is within the bytes given.
    if (h.header_length < kPrefixSize + 1) return not_a_table("header length too small", 8);
    if (b.size() < h.header_length) return not_a_table("file shorter than its header", b.size());
    // One deletion byte and at least one byte of data.
    if (h.record_length < 2) return not_a_table("record length too small", 10);
    // The older versions do not use the stored displacement, flags and autoincrement bytes; their
    // displacements are added up from the widths.
    const bool stored_offsets = h.writable_version();
    // Byte 0 of a record is the deletion mark, so fields start at 1. Widths 10 and 5 give
    // displacements 1 and 11.
    uint32_t next_offset = 1;
    size_t at = kPrefixSize;
    for (;; at += kDescriptorSize) {
        if (at >= h.header_length) return not_a_table("field list without terminator", at);
        if (uint8_t(b[at]) == 0x0D) break;
        if (at + kDescriptorSize > h.header_length)
            return not_a_table("field descriptor past the header", at);
        Field f;
        f.name = bytes::text_until_nul(b, at, 11);
        f.type = char(std::toupper(uint8_t(b[at + 11])));
        f.offset = bytes::le(b, at + 12, 4);
        f.width = uint8_t(b[at + 16]);
        f.decimals = uint8_t(b[at + 17]);
        f.flags = stored_offsets ? uint8_t(b[at + 18]) : 0;
        f.autoinc_next = stored_offsets ? bytes::le(b, at + 19, 4) : 0;
        f.autoinc_step = stored_offsets ? uint8_t(b[at + 23]) : 0;
        if (f.name.empty()) return not_a_table("field without a name", at);
        if (!known_type(f.type)) return bad_field(f.name, "unknown field type", at + 11);
        if (f.width == 0) return bad_field(f.name, "width 0", at + 16);
        // A stored 0 would point at the deletion byte, so it is taken as not set and replaced by
        // the running displacement.
        if (!stored_offsets || f.offset == 0) f.offset = next_offset;
        // The displacement is tested alone first so that the message can point at its own bytes,
        // and the width after it. With a record length of 21, displacement 11 and width 10 just
        // fit; width 11 is refused.
        if (uint64_t(f.offset) >= h.record_length)
            return bad_field(f.name,
                             "displacement " + std::to_string(f.offset) +
                                 " lies past the record length " + std::to_string(h.record_length),
                             at + 12);
        if (uint64_t(f.offset) + f.width > h.record_length)
            return bad_field(f.name,
                             "width " + std::to_string(f.width) + " from displacement " +
                                 std::to_string(f.offset) + " runs past the record length " +
                                 std::to_string(h.record_length),
                             at + 16);
        next_offset = f.offset + f.width;
        // The index is noted before add_field, while size() still equals this field's position.
        if (f.type == '0') {
            if (h.nullflags_field >= 0) return not_a_table("second _NullFlags field", at);
            h.nullflags_field = int(h.fields.size());
        }
        h.add_field(std::move(f));
        if (h.fields.size() > 255) return not_a_table("more than 255 fields", at);
    }
    if (h.fields.empty()) return not_a_table("no fields", kPrefixSize);
    // Here at is still on the terminator, so the backlink starts one byte later. A header without
    // room for all of it leaves the backlink empty.
    if (stored_offsets && at + 1 + kBacklinkSize <= h.header_length)
        h.backlink = std::string(b.substr(at + 1, kBacklinkSize));
    // Must wait until all descriptors are read, because _NullFlags can follow the fields whose
    // bits it holds.
    assign_null_bits(h);
    if (h.nullflags_field >= 0) {
        int bits = 0;
        for (const Field& f : h.fields)
            bits = std::max({bits, f.null_bit + 1, f.varlength_bit + 1});
        // The highest bit number plus one is the number of bits needed: 9 bits do not fit a width
        // of 1, which holds 8.
        if (bits > h.fields[size_t(h.nullflags_field)].width * 8)
            return not_a_table("_NullFlags too short for its fields", kPrefixSize);
    }
    return h;
}

// header_length must already have room for the descriptors and the terminator, as it has after
// parse_header or layout_table. The buffer starts zeroed, which supplies the name padding and the
// bytes not set here.
std::string serialise_header(const Header& h) {
    std::string b(h.header_length, '\0');
    b[0] = char(h.version);
    b[1] = char(h.update_yy);
    b[2] = char(h.update_mm);
    b[3] = char(h.update_dd);
    bytes::put_le(b, 4, h.record_count, 4);
    bytes::put_le(b, 8, h.header_length, 2);
    bytes::put_le(b, 10, h.record_length, 2);
    b[28] = char(h.flags);
    b[29] = char(h.codepage_mark);
    size_t at = kPrefixSize;
    for (const Field& f : h.fields) {
        // At most 10 characters are copied, so the eleventh byte stays NUL and ends the name.
        std::copy_n(f.name.begin(), std::min<size_t>(f.name.size(), 10), b.begin() + long(at));
        b[at + 11] = f.type;
        bytes::put_le(b, at + 12, f.offset, 4);
        b[at + 16] = char(f.width);
        b[at + 17] = char(f.decimals);
        b[at + 18] = char(f.flags);
        bytes::put_le(b, at + 19, f.autoinc_next, 4);
        b[at + 23] = char(f.autoinc_step);
        at += kDescriptorSize;
    }
    b[at] = 0x0D;
    if (!h.backlink.empty() && at + 1 + h.backlink.size() <= b.size())
        std::copy(h.backlink.begin(), h.backlink.end(), b.begin() + long(at + 1));
    return b;
}

namespace {

bool valid_name(std::string_view n) {
    if (n.empty() || n.size() > 10) return false;
    if (!std::isalpha(uint8_t(n[0])) && n[0] != '_') return false;
    return std::all_of(n.begin(), n.end(),
                       [](char c) { return std::isalnum(uint8_t(c)) || c == '_'; });
}

// Returns the reason for a refusal, or an empty string when the field is acceptable. The type must
// already be a capital letter, and the width already replaced by the fixed one if it was 0.
std::string check_spec(const FieldSpec& s, int width) {
    if (!valid_name(s.name)) return "invalid field name";
    // P and 0 are missing on purpose of the list: both can be read, but a field list cannot ask
    // for them.
    if (std::string_view("CNFDTLMGBIYVQW").find(s.type) == std::string_view::npos)
        return "invalid type";
    int fixed = fixed_width(s.type);
    if (fixed && width != fixed) return "invalid width";
    if (!fixed && (width < 1 || width > 254)) return "invalid width";
    // Decimals need room for the point and one digit before it: width 5 allows 3 decimals but not
    // 4. Zero decimals skip that test, so width 1 is valid.
    if ((s.type == 'N' || s.type == 'F') && (width > 20 || (s.decimals && s.decimals > width - 2)))
        return "invalid width or decimals";
    if (s.type == 'B' && s.decimals > 18) return "invalid decimals";
    if (s.autoincrement && s.type != 'I') return "only integer fields autoincrement";
    return {};
}

}  // namespace

Result<Header> layout_table(const std::vector<FieldSpec>& specs, uint8_t codepage_mark) {
    if (specs.empty()) return fault(err::kInvalidArgument, {}, "no fields");
    Header h;
    h.codepage_mark = codepage_mark;
    uint32_t offset = 1;
    int bits = 0;
    bool autoinc = false, var_kinds = false;
    for (const FieldSpec& s : specs) {
        char type = char(std::toupper(uint8_t(s.type)));
        FieldSpec spec = s;
        spec.type = type;
        int width = s.width ? s.width : fixed_width(type);
        std::string problem = check_spec(spec, width);
        // Only the fields already laid out are searched, so the second of two equal names is the
        // one reported; case does not tell them apart.
        if (problem.empty() && h.find(s.name) >= 0) problem = "duplicate field name";
        if (!problem.empty()) return fault(err::kInvalidArgument, s.name, problem + ": " + s.name);
        Field f;
        f.name = upper_name(s.name);
        f.type = type;
        f.offset = offset;
        f.width = uint8_t(width);
        f.decimals = uint8_t(type == 'N' || type == 'F' || type == 'B' ? s.decimals : 0);
        if (s.nullable) f.flags |= field_flag::kNullable;
        if (s.binary || type == 'Q' || type == 'W' || type == 'G') f.flags |= field_flag::kBinary;
        if (s.autoincrement) {
            f.flags |= field_flag::kAutoincrement;
            f.autoinc_next = s.autoinc_next;
            f.autoinc_step = s.autoinc_step ? s.autoinc_step : 1;
            autoinc = true;
        }
        // This count must follow the same rule as assign_null_bits, or _NullFlags would get the
        // wrong width.
        if (type == 'V' || type == 'Q') ++bits;
        if (s.nullable) ++bits;
        var_kinds = var_kinds || type == 'V' || type == 'Q' || type == 'W';
        offset += uint32_t(width);
        h.add_field(std::move(f));
    }
    // _NullFlags goes after the user fields, so their displacements do not depend on it. The width
    // rounds up to whole bytes: 9 bits take (9 + 7) / 8 = 2.
    if (bits) {
        Field nf;
        nf.name = "_NullFlags";
        nf.type = '0';
        nf.offset = offset;
        nf.width = uint8_t((bits + 7) / 8);
        nf.flags = field_flag::kSystem | field_flag::kBinary;
        offset += nf.width;
        h.nullflags_field = int(h.fields.size());
        h.add_field(std::move(nf));
    }
    // Tested after _NullFlags is added, so that field counts towards the 255.
    if (h.fields.size() > 255) return fault(err::kInvalidArgument, {}, "too many fields");
    // The offset now equals the record length, deletion byte included. This limit also keeps the
    // cast to 16 bits below from losing anything.
    if (offset > kMaxRecordLength) return fault(err::kInvalidArgument, {}, "record too long");
    // A V, Q or W field decides the type even when there is an autoincrement field too: both
    // together give 0x32.
    h.version = var_kinds ? 0x32 : autoinc ? 0x31 : 0x30;
    h.record_length = uint16_t(offset);
    // One field gives 32 + 32 + 1 + 263 = 328 bytes.
    h.header_length = uint16_t(kPrefixSize + kDescriptorSize * h.fields.size() + 1 + kBacklinkSize);
    h.backlink.assign(kBacklinkSize, '\0');
    if (h.has_memo_fields()) h.flags |= table_flag::kHasMemo;
    // Needs nullflags_field set, so it runs after that field is added.
    assign_null_bits(h);
    return h;
}

void stamp_update_date(Header& h) {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    // tm_year counts from 1900, so 2025 is stored as 125; tm_mon counts from 0, hence the 1 added
    // below.
    h.update_yy = uint8_t(tm.tm_year);
    h.update_mm = uint8_t(tm.tm_mon + 1);
    h.update_dd = uint8_t(tm.tm_mday);
}

}  // namespace table
