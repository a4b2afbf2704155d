// Codecs of every field type of the table file.
#include "platform/table/field_codec.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>

#include "platform/table/byte_order.h"
#include "platform/table/record_bytes.h"

namespace table {

namespace {

// Turns the bytes of a record's fields into values and back, by the field's type letter. Reading
// looks at the null bit first, then takes a field cut short by the record as the type's empty
// value. Writing a value that is not null builds its bytes aside, puts them into the record and
// only then clears the null bit. Null and used-length bits sit in one flags field of the same
// record, so writing one field can change bytes outside it. For memo fields the record holds just
// a block number, and the content is converted by separate calls.
bool is_padding(char c) {
    return c == ' ' || c == '\0';
}

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && is_padding(s.front())) s.remove_prefix(1);
    while (!s.empty() && is_padding(s.back())) s.remove_suffix(1);
    return s;
}

// Plain decimals of up to 15 digits, as nearly every number field holds:
// digits and their count of decimals are exact doubles, so one division gives
// the correctly rounded value strtod would. Anything else gives nullopt.
std::optional<double> plain_decimal(std::string_view t) {
    // The digit limit below also bounds the count of decimals, so the index into this table stays
    // within 0 to 15.
    static constexpr double kPowers[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                         1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    const bool negative = !t.empty() && t[0] == '-';
    if (negative || (!t.empty() && t[0] == '+')) t.remove_prefix(1);
    uint64_t digits = 0;
    int count = 0, decimals = 0;
    bool point = false;
    for (char c : t) {
        if (c >= '0' && c <= '9') {
            // Leading zeros count too: a number padded with zeros to 16 digits takes the slower
            // strtod way.
            if (++count > 15) return std::nullopt;
            digits = digits * 10 + uint64_t(c - '0');
            // Adds 1 for each digit after the point: "-12.50" gives digits 1250 and decimals 2, so
            // -12.5.
            decimals += point;
        } else if ((c == '.' || c == ',') && !point) {
            point = true;
        } else {
            return std::nullopt;
        }
    }
    if (count == 0) return std::nullopt;
    const double d = double(digits) / kPowers[decimals];
    return negative ? -d : d;
}

double parse_number(std::string_view raw) {
    std::string_view trim = trimmed(raw);
    if (trim.empty()) return 0;
    if (auto d = plain_decimal(trim)) return *d;
    std::string t(trim);
    // strtod is given a point where the field has a comma. It reads as far as the text makes a
    // number, so "12abc" gives 12 and text with no number at its start gives 0.
    std::replace(t.begin(), t.end(), ',', '.');
    char* end = nullptr;
    double d = std::strtod(t.c_str(), &end);
    return std::isfinite(d) ? d : 0;
}

bool is_binary_kind(const Field& f) {
    return f.type == 'Q' || f.type == 'G' || f.type == 'W' || f.type == 'P' || f.binary();
}

rt::Value text_value(const Field& f, std::string_view bytes, const rt::CodePage& cp) {
    if (is_binary_kind(f)) return rt::Value(rt::Binary{std::string(bytes)});
    return rt::Value(cp.decode(bytes));
}

// Binary values go in byte for byte whatever the field, and so does text for a binary field. Only
// text for a text field is encoded, and one character outside the code page refuses the whole
// value.
Result<std::string> stored_text(const Field& f, const rt::Value& v, const rt::CodePage& cp) {
    if (v.kind() == rt::Kind::Binary) return v.as_binary().bytes;
    if (v.kind() != rt::Kind::Text)
        return fault(err::kDataTypeMismatch, f.name, "Data type mismatch: " + f.name);
    if (is_binary_kind(f)) return v.as_text();
    rt::Encoded e = cp.encode(v.as_text());
    if (!e.bytes)
        return fault(err::kInvalidArgument, f.name,
                     "Character " + std::to_string(e.failed_position) + " of the value for " +
                         f.name + " cannot be stored in code page " + std::to_string(cp.number()));
    return std::move(*e.bytes);
}

std::optional<double> number_of(const rt::Value& v) {
    if (!v.is_numeric()) return std::nullopt;
    // Currency counts ten-thousandths: 12345 units are 1.2345.
    if (v.kind() == rt::Kind::Currency) return double(v.as_currency().ten_thousandths) / 10000.0;
    if (v.kind() == rt::Kind::Integer) return double(v.as_integer());
    return v.as_number();
}

rt::Fault mismatch(const Field& f) {
    return fault(err::kDataTypeMismatch, f.name, "Data type mismatch: " + f.name);
}
rt::Fault overflow(const Field& f) {
    return fault(err::kNumericOverflow, f.name, "Numeric overflow. Data was lost: " + f.name);
}

rt::Fault no_room(const Field& f) {
    return fault(err::kNotATable, f.name,
                 "Not a table: field " + f.name + " has no room for its value in the record");
}

// Fills the field with its type's blank byte, zeros for the types listed and spaces for the rest.
// The null and used-length bits are left to the caller.
void put_blank(const Field& f, std::string& record) {
    char fill = ' ';
    switch (f.type) {
        case 'I':
        case 'B':
        case 'Y':
        case 'T':
        case 'M':
        case 'G':
        case 'W':
        case 'P':
        case 'Q':
        case '0':
            fill = '\0';
            break;
        default:
            break;
    }
    // The sum is made in 64 bits so that it cannot wrap round; a field that reaches past the
    // record's end is left alone.
    if (uint64_t(f.offset) + f.width <= record.size())
        std::fill_n(record.begin() + ptrdiff_t(f.offset), f.width, fill);
}

}  // namespace

bool nullflag_bit(const Header& h, std::string_view record, int bit) {
    if (bit < 0 || h.nullflags_field < 0) return false;
    std::string_view nf = field_bytes(h.fields[size_t(h.nullflags_field)], record);
    // Bit 10, for example, is bit 2 of byte 1, mask 4. A bit beyond the flags field reads as
    // clear, and setting it does nothing.
    if (size_t(bit / 8) >= nf.size()) return false;
    return uint8_t(nf[size_t(bit / 8)]) & (1u << (bit % 8));
}

void set_nullflag_bit(const Header& h, std::string& record, int bit, bool on) {
    if (bit < 0 || h.nullflags_field < 0) return;
    const Field& nf = h.fields[size_t(h.nullflags_field)];
    std::string_view held = field_bytes(nf, record);
    if (size_t(bit / 8) >= held.size()) return;
    const uint8_t mask = uint8_t(1u << (bit % 8));
    const uint8_t old = uint8_t(held[size_t(bit / 8)]);
    // The flags byte is shared by several fields' bits, so the other seven are carried over from
    // the old byte.
    const char byte = char(on ? old | mask : old & ~mask);
    put_field_bytes(record, nf, std::string_view(&byte, 1), size_t(bit / 8));
}

rt::Kind kind_of(const Field& f) {
    switch (f.type) {
        case 'N':
        case 'F':
        case 'B':
            return rt::Kind::Number;
        case 'I':
            return rt::Kind::Integer;
        case 'Y':
            return rt::Kind::Currency;
        case 'D':
            return rt::Kind::Date;
        case 'T':
            return rt::Kind::DateTime;
        case 'L':
            return rt::Kind::Logical;
        default:
            return is_binary_kind(f) ? rt::Kind::Binary : rt::Kind::Text;
    }
}

bool is_null(const Header& h, const Field& f, std::string_view record) {
    return nullflag_bit(h, record, f.null_bit);
}

void set_null(const Header& h, const Field& f, std::string& record, bool null) {
    set_nullflag_bit(h, record, f.null_bit, null);
}

rt::Value decode_field(const Header& h, const Field& f, std::string_view record,
                       const rt::CodePage& cp) {
    // Must come before the bytes are looked at: a null is stored over a blank field, which would
    // otherwise read as an ordinary empty value. The null still carries the field's kind.
    if (is_null(h, f, record)) return rt::Value::null(kind_of(f));
    std::string_view raw = field_bytes(f, record);
    // Partial bytes are dropped altogether, so a number cut off by the record's end reads as 0 and
    // not as its first digits.
    if (raw.size() != f.width) raw = {};
    switch (f.type) {
        case 'C':
            return text_value(f, raw, cp);
        case 'V':
        case 'Q': {
            size_t len = raw.size();
            // With the bit set the last byte counts the bytes used: in a field of width 10 ending
            // in byte 4, the first 4 are the value. The count is capped at 9 there, since the last
            // byte is never data in this form. With the bit clear all 10 bytes are the value.
            if (len && nullflag_bit(h, record, f.varlength_bit))
                len = std::min<size_t>(uint8_t(raw.back()), len - 1);
            return text_value(f, raw.substr(0, len), cp);
        }
        case 'N':
        case 'F':
            return rt::Value(parse_number(raw), f.decimals);
        case 'B': {
            if (raw.size() != 8) return rt::Value(0.0, f.decimals);
            double d;
            uint64_t bits = uint64_t(bytes::le(raw, 0, 4)) | uint64_t(bytes::le(raw, 4, 4)) << 32;
            std::memcpy(&d, &bits, 8);
            // A bit pattern that is infinite or not a number reads as 0, so neither reaches the
            // caller.
            return rt::Value(std::isfinite(d) ? d : 0.0, f.decimals);
        }
        case 'I':
            // The cast to int32_t restores the sign: four bytes of FF read as -1.
            return rt::Value(raw.size() == 4 ? int(int32_t(bytes::le(raw, 0, 4))) : 0);
        case 'Y': {
            if (raw.size() != 8) return rt::Value(rt::Currency{});
            uint64_t bits = uint64_t(bytes::le(raw, 0, 4)) | uint64_t(bytes::le(raw, 4, 4)) << 32;
            // The units are taken as a whole number, without passing through a double that would
            // lose digits in large amounts.
            return rt::Value(rt::Currency{int64_t(bits)});
        }
        case 'D': {
            auto d = raw.size() == 8 ? rt::Date::from_dtos(raw) : std::nullopt;
            return rt::Value(d.value_or(rt::Date()));
        }
        case 'T': {
            if (raw.size() != 8) return rt::Value(rt::DateTime());
            unsigned char b[8];
            std::memcpy(b, raw.data(), 8);
            return rt::Value(rt::DateTime::from_storage(b).value_or(rt::DateTime()));
        }
        case 'L': {
            char c = raw.empty() ? ' ' : raw[0];
            // Blank and every other letter read as false; there is no third state here, as null is
            // told by its flag.
            return rt::Value(c == 'T' || c == 't' || c == 'Y' || c == 'y');
        }
        default:
            return text_value(f, raw, cp);
    }
}

rt::Value decode_memo(const Field& f, std::string data, const rt::CodePage& cp) {
    if (is_binary_kind(f)) return rt::Value(rt::Binary{std::move(data)});
    return rt::Value(cp.decode_owned(std::move(data)));
}

Result<Ok> encode_field(const Header& h, const Field& f, const rt::Value& v, std::string& record,
                        const rt::CodePage& cp) {
    // A null of kind Object does not count as a field's null and goes on to the kind checks below.
    if (v.is_null() && v.kind() != rt::Kind::Object) {
        if (!f.nullable())
            return fault(err::kNullRefused, f.name,
                         "Field " + f.name + " does not accept null values");
        put_blank(f, record);
        set_null(h, f, record, true);
        return Ok{};
    }
    std::string bytes;
    switch (f.type) {
        case 'C':
        case 'V':
        case 'Q': {
            auto text = stored_text(f, v, cp);
            if (auto* e = std::get_if<rt::Fault>(&text)) return *e;
            std::string& s = std::get<std::string>(text);
            // Text too long is cut without an error. The length is that of the encoded bytes, not
            // of the characters.
            if (s.size() > f.width) s.resize(f.width);
            bytes.assign(f.width, f.type == 'Q' ? '\0' : ' ');
            if (f.type != 'C') {
                bool shorter = s.size() < f.width;
                // The text is shorter here, so copying it in below cannot overwrite the count in
                // the last byte. "abcd" in a V field of width 10 becomes abcd, five spaces and
                // byte 4, with the bit set; text of the full width clears the bit.
                if (shorter) bytes.back() = char(s.size());
                set_nullflag_bit(h, record, f.varlength_bit, shorter);
            }
            bytes.replace(0, s.size(), s);
            break;
        }
        case 'N':
        case 'F': {
            auto n = number_of(v);
            if (!n) return mismatch(f);
            bytes = rt::number_text(*n, f.width, f.decimals);
            // Asterisks or a wrong length mean that the number did not fit the field's width, and
            // the record's bytes are left as they were.
            if (bytes.size() != f.width || bytes.find('*') != std::string::npos) return overflow(f);
            break;
        }
        case 'B': {
            auto n = number_of(v);
            if (!n) return mismatch(f);
            uint64_t bits;
            std::memcpy(&bits, &*n, 8);
            bytes.assign(8, '\0');
            bytes::put_le(bytes, 0, bits, 8);
            break;
        }
        case 'I': {
            auto n = number_of(v);
            if (!n) return mismatch(f);
            double r = std::round(*n);
            // The limit applies after rounding, which takes halves away from zero: 2147483647.4 is
            // stored as 2147483647, while 2147483647.5 becomes 2147483648 and overflows.
            if (r < std::numeric_limits<int32_t>::min() || r > std::numeric_limits<int32_t>::max())
                return overflow(f);
            bytes.assign(4, '\0');
            bytes::put_le(bytes, 0, uint32_t(int32_t(r)), 4);
            break;
        }
        case 'Y': {
            int64_t units;
            // Currency keeps its exact units. Other numbers are rounded to four decimals: 1.23456
            // becomes 12346 units, or 1.2346.
            if (v.kind() == rt::Kind::Currency) {
                units = v.as_currency().ten_thousandths;
            } else {
                auto n = number_of(v);
                if (!n) return mismatch(f);
                double scaled = std::round(*n * 10000.0);
                // The bound lies a little under the largest int64_t, about 9.223e18, which a
                // double cannot hold exactly.
                if (std::fabs(scaled) > 9.2e18) return overflow(f);
                units = int64_t(scaled);
            }
            bytes.assign(8, '\0');
            bytes::put_le(bytes, 0, uint64_t(units), 8);
            break;
        }
        case 'D': {
            rt::Date d;
            if (v.kind() == rt::Kind::Date)
                d = v.as_date();
            else if (v.kind() == rt::Kind::DateTime)
                d = v.as_datetime().date();
            else
                return mismatch(f);
            bytes = d.to_dtos().substr(0, 8);
            break;
        }
        case 'T': {
            rt::DateTime t;
            if (v.kind() == rt::Kind::DateTime)
                t = v.as_datetime();
            else if (v.kind() == rt::Kind::Date)
                t = rt::DateTime::from_date(v.as_date());
            else
                return mismatch(f);
            unsigned char b[8] = {};
            // An empty date and time is stored as eight zero bytes, the same bytes put_blank
            // writes.
            if (!t.is_empty()) t.to_storage(b);
            bytes.assign(reinterpret_cast<const char*>(b), 8);
            break;
        }
        case 'L':
            if (v.kind() != rt::Kind::Logical) return mismatch(f);
            bytes = v.as_logical() ? "T" : "F";
            break;
        default:
            return mismatch(f);
    }
    // The null bit is cleared only after the bytes are in, so a field without room keeps its old
    // null state.
    if (!put_field_bytes(record, f, bytes)) return no_room(f);
    set_null(h, f, record, false);
    return Ok{};
}

Result<MemoBytes> encode_memo(const Field& f, const rt::Value& v, const rt::CodePage& cp) {
    auto text = stored_text(f, v, cp);
    if (auto* e = std::get_if<rt::Fault>(&text)) return *e;
    // Pictures are block type 0; text, general and blob values are written as type 1.
    return MemoBytes{f.type == 'P' ? 0u : 1u, std::get<std::string>(text)};
}

uint32_t memo_block(const Field& f, std::string_view record) {
    std::string_view raw = field_bytes(f, record);
    if (raw.size() != f.width) return 0;
    if (f.width == 4) return bytes::le(raw, 0, 4);
    std::string t(trimmed(raw));
    // Digits may be padded on either side, but one other character within makes the whole pointer
    // 0, meaning no value.
    if (t.empty() || !std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return 0;
    return uint32_t(std::strtoul(t.c_str(), nullptr, 10));
}

void set_memo_block(const Field& f, std::string& record, uint32_t block) {
    std::string field(f.width, ' ');
    if (f.width == 4) {
        bytes::put_le(field, 0, block, 4);
    } else {
        // Block 0 is written as all spaces, which memo_block reads back as 0. Other numbers are
        // set to the right: block 123 in width 10 is seven spaces and 123.
        std::string digits = block ? std::to_string(block) : std::string();
        if (digits.size() <= field.size())
            field.replace(field.size() - digits.size(), digits.size(), digits);
    }
    put_field_bytes(record, f, field);
}

std::string blank_record(const Header& h) {
    // The spaces also fill the byte ahead of the fields, where a space marks a DBF record as not
    // deleted.
    std::string r(h.record_length, ' ');
    for (const Field& f : h.fields) {
        put_blank(f, r);
        if (f.type == 'V' || f.type == 'Q')
            put_field_bytes(r, f, std::string_view("", 1), f.width - 1u);
    }
    // Needs its own loop: blanking the flags field above would wipe out bits set before it was
    // reached. Without the bit, a blank V field of width 10 would read as ten spaces and not as
    // empty text.
    for (const Field& f : h.fields) set_nullflag_bit(h, r, f.varlength_bit, true);
    return r;
}

}  // namespace table
