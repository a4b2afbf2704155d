// Reading and writing the 1024-byte compact index header (layout in
// cdx_tag_header.h).
#include "platform/table/cdx_tag_header.h"

#include "platform/table/byte_order.h"

namespace table {

namespace {

// Converts between the 1024-byte header and TagHeader. parse_tag_header checks bounds, key length,
// direction and expression positions before it cuts the two expressions out of the pool, and
// reports the first mismatch as an IndexFault. tag_header_bytes does no checks, so callers test
// the expressions with expressions_fit first.
constexpr size_t kCollation = 494;
constexpr size_t kDescending = 502;
constexpr size_t kForPos = 504;
constexpr size_t kForLen = 506;
constexpr size_t kKeyPos = 508;
constexpr size_t kKeyLen = 510;
// The stored expression positions count from here, not from the start of the header.
constexpr size_t kPool = 512;
constexpr size_t kPoolSize = 512;

}  // namespace

std::string TagHeader::collation_name() const {
    std::string name;
    for (uint8_t c : collation) {
        // A name of 8 characters fills the field without a NUL, so the loop also ends at the
        // array's end.
        if (c == 0) break;
        name += char(c);
    }
    while (!name.empty() && name.back() == ' ') name.pop_back();
    // An explicit "MACHINE" and a zeroed field both give the empty name, so machine_collation()
    // holds for either.
    return name == "MACHINE" ? std::string() : name;
}

bool expressions_fit(std::string_view key, std::string_view for_expression) {
    // Each expression takes one byte more for its NUL, which leaves 510 characters for both
    // together.
    return key.size() + 1 + for_expression.size() + 1 <= kPoolSize;
}

Parsed<TagHeader> parse_tag_header(std::string_view file, uint32_t offset) {
    using namespace bytes;
    // Offset 0 is valid here, unlike for a node, since the file's own header starts there.
    if (offset % kIndexPage != 0 || uint64_t(offset) + kTagHeaderSize > file.size())
        return IndexFault{offset, "tag header lies outside the file"};
    std::string_view b = file.substr(offset, kTagHeaderSize);
    TagHeader h;
    h.root = uint32_t(le(b, 0, 4));
    h.free_list = uint32_t(le(b, 4, 4));
    h.version = uint32_t(le(b, 8, 4));
    h.key_length = uint16_t(le(b, 12, 2));
    h.options = uint8_t(b[14]);
    h.signature = uint8_t(b[15]);
    for (size_t i = 0; i < h.collation.size(); ++i) h.collation[i] = uint8_t(b[kCollation + i]);
    uint16_t direction = uint16_t(le(b, kDescending, 2));
    // Tree code divides pages by key length: at 240 an interior node still holds two keys.
    if (h.key_length == 0 || h.key_length > kMaxKeyLength)
        return IndexFault{offset + 12,
                          "key length " + std::to_string(h.key_length) + " outside 1 to 240"};
    if (direction > 1)
        return IndexFault{int64_t(offset + kDescending),
                          "sort direction " + std::to_string(direction) + " is neither 0 nor 1"};
    h.descending = direction == 1;
    size_t key_pos = le(b, kKeyPos, 2), key_len = le(b, kKeyLen, 2);
    // Lengths include the NUL, so a length of 1 is an empty expression and needs no position. With
    // the key at 0, 20 bytes long, a FOR expression whose position reads 0 is taken from 20.
    size_t for_pos = le(b, kForPos, 2), for_len = le(b, kForLen, 2);
    // Writers that keep 504 reserved leave the FOR expression right after the key.
    if (for_pos == 0 && for_len > 1 && key_len > 0) for_pos = key_pos + key_len;
    // The sums are made in size_t, so two large 16-bit fields cannot wrap and slip under the
    // limit.
    if (key_pos + key_len > kPoolSize || for_pos + for_len > kPoolSize)
        return IndexFault{int64_t(offset + kKeyPos), "expression runs past the expression pool"};
    std::string_view pool = b.substr(kPool, kPoolSize);
    h.key_expression = bytes::text_until_nul(pool, key_pos, key_len);
    h.for_expression = bytes::text_until_nul(pool, for_pos, for_len);
    return h;
}

std::string tag_header_bytes(const TagHeader& h) {
    using namespace bytes;
    std::string b(kTagHeaderSize, '\0');
    put_le(b, 0, h.root, 4);
    put_le(b, 4, h.free_list, 4);
    put_le(b, 8, h.version, 4);
    put_le(b, 12, h.key_length, 2);
    b[14] = char(h.options);
    b[15] = char(h.signature);
    put_le(b, 16, kTagHeaderSize, 2);
    put_le(b, 18, kIndexPage, 2);
    for (size_t i = 0; i < h.collation.size(); ++i) b[kCollation + i] = char(h.collation[i]);
    put_le(b, kDescending, h.descending ? 1 : 0, 2);
    size_t key_len = h.key_expression.size() + 1;
    size_t for_len = h.for_expression.size() + 1;
    put_le(b, kKeyPos, 0, 2);
    put_le(b, kKeyLen, key_len, 2);
    // The FOR expression follows the key's NUL: for the key NAME, key_len is 5 and FOR starts at
    // 5. This position is at least 1, so the fallback in parse_tag_header is not needed for
    // headers written here.
    put_le(b, kForPos, key_len, 2);
    put_le(b, kForLen, for_len, 2);
    // The NULs come from the zero fill. Expressions that do not fit would make replace lengthen
    // the string or throw, and the header would no longer be 1024 bytes.
    b.replace(kPool, h.key_expression.size(), h.key_expression);
    b.replace(kPool + key_len, h.for_expression.size(), h.for_expression);
    return b;
}

}  // namespace table
