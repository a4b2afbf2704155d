// Field values in a record buffer: reading each field type into a Value and
// writing a Value back, the _NullFlags bits, the memo block pointer, and the
// blank record. Text goes through the table's code page unless the field is
// binary; V and Q keep their used length in the last byte when shorter.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/runtime/codepage.h"
#include "platform/runtime/value.h"
#include "platform/table/dbf_header.h"

namespace table {

// The kind of Value a field holds.
rt::Kind kind_of(const Field& f);

// A bit of the _NullFlags field; false for bit -1 and for a table without one.
bool nullflag_bit(const Header& h, std::string_view record, int bit);
void set_nullflag_bit(const Header& h, std::string& record, int bit, bool on);

bool is_null(const Header& h, const Field& f, std::string_view record);
void set_null(const Header& h, const Field& f, std::string& record, bool null);

// Reads a field that is not kept in the memo file. Damaged bytes read as the
// type's empty value; a read never fails.
rt::Value decode_field(const Header& h, const Field& f, std::string_view record,
                       const rt::CodePage& cp);
// A memo value from the bytes of its block.
rt::Value decode_memo(const Field& f, std::string data, const rt::CodePage& cp);

// Writes a value into a field that is not kept in the memo file. Errors: 9
// wrong kind, 39 numeric overflow, 1581 null refused, 11 text the page cannot
// hold.
Result<Ok> encode_field(const Header& h, const Field& f, const rt::Value& v, std::string& record,
                        const rt::CodePage& cp);
// The bytes a memo value is stored as, and its block type; errors as above.
struct MemoBytes {
    uint32_t type;
    std::string data;
};
Result<MemoBytes> encode_memo(const Field& f, const rt::Value& v, const rt::CodePage& cp);

// The memo block a memo field points to; 0 for no value. A 4-byte pointer is
// the number it holds, whatever its bytes; a pointer of digits is 0 when blank.
uint32_t memo_block(const Field& f, std::string_view record);
void set_memo_block(const Field& f, std::string& record, uint32_t block);

// A live record with every field at its empty value.
std::string blank_record(const Header& h);

}  // namespace table
