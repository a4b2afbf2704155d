// Decoding and encoding of compact index nodes (layout in cdx_node.h).
#include "platform/table/cdx_node.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <cstring>

#include "platform/table/byte_order.h"
#include "platform/table/cdx_tag_header.h"
#include "platform/table/record_bytes.h"

namespace table {

namespace {

// Turns 512-byte pages into IndexNode values and back. Decoding reads the fields both node kinds
// share in head_of, then the leaf bit sends the page to decode_leaf or to the interior loop of
// decode_page; counts that do not fit the page come back as an IndexFault. Encoding starts at
// encode_node, which picks interior_bytes or leaf_bytes. LeafPacker, suffix_bytes and leaf_bytes
// price keys through the same key_cost, so a leaf planned with one NodeForm takes the planned
// space when it is written with that form.
constexpr size_t kLeafData = 24;
constexpr size_t kLeafSpace = kIndexPage - kLeafData;  // 488
constexpr size_t kInteriorData = 12;

// The sum is taken in 64 bits, so a field of a node near the 4 GB end does not wrap to a small
// offset.
IndexFault at(uint32_t node, size_t field, std::string reason) {
    return IndexFault{int64_t(node) + int64_t(field), std::move(reason)};
}

// The page starts zeroed, so fields and gaps that the callers leave unwritten read as 0.
std::string header_bytes(uint16_t attributes, size_t count, uint32_t left, uint32_t right) {
    std::string b(kIndexPage, '\0');
    bytes::put_le(b, 0, attributes, 2);
    bytes::put_le(b, 2, count, 2);
    bytes::put_le(b, 4, left, 4);
    bytes::put_le(b, 8, right, 4);
    return b;
}

Parsed<IndexNode> decode_leaf(std::string_view p, uint32_t offset, uint16_t key_length, char pad,
                              IndexNode n, size_t count) {
    using namespace bytes;
    uint64_t rec_mask = le(p, 14, 4);
    uint8_t dup_mask = uint8_t(p[18]), trail_mask = uint8_t(p[19]);
    int rec_bits = uint8_t(p[20]), dup_bits = uint8_t(p[21]), trail_bits = uint8_t(p[22]);
    int width = uint8_t(p[23]);
    // This check comes before the masks are compared because the shifts below are defined only for
    // small bit counts. It also bounds the shifts in the entry loop: 32 + 8 + 8 is at most 48 of
    // the 64 bits in v.
    if (width < 1 || width > 8 || rec_bits + dup_bits + trail_bits > width * 8 || rec_bits > 32 ||
        dup_bits > 8 || trail_bits > 8)
        return at(offset, 20, "leaf bit counts do not fit its entry width");
    if (rec_mask != (uint64_t(1) << rec_bits) - 1 || dup_mask != (1u << dup_bits) - 1 ||
        trail_mask != (1u << trail_bits) - 1)
        return at(offset, 14, "leaf masks disagree with their bit counts");
    if (count * size_t(width) > kLeafSpace) return at(offset, 2, "leaf entries run past the page");
    size_t end = kIndexPage;
    // The suffixes grow down from end and the entry table stops at floor; the two must not cross.
    size_t floor = kLeafData + count * size_t(width);
    n.entries = NodeEntries::padded(key_length, count, pad);
    for (size_t i = 0; i < count; ++i) {
        // With 16 record bits and 4 bits per count, the 3-byte value 0x720007 gives record number
        // 7, duplicate count 2 and trailing count 7; at key length 10 that leaves one stored byte.
        uint64_t v = le(p, kLeafData + i * size_t(width), width);
        uint32_t recno = uint32_t(v & rec_mask);
        size_t dup = size_t((v >> rec_bits) & dup_mask);
        size_t trail = size_t((v >> (rec_bits + dup_bits)) & trail_mask);
        size_t entry_field = kLeafData + i * size_t(width);
        // The first entry has no predecessor to copy from, so its duplicate count must be 0.
        // Holding dup + trail to the key length keeps the unsigned subtraction for stored from
        // wrapping.
        if (dup > (i > 0 ? size_t(key_length) : 0) || dup + trail > key_length)
            return at(offset, entry_field,
                      "entry " + std::to_string(i + 1) + " has counts beyond the key length");
        size_t stored = key_length - dup - trail;
        if (end < floor + stored)
            return at(offset, entry_field,
                      "entry " + std::to_string(i + 1) + " suffix overlaps the entry table");
        end -= stored;
        n.suffix += stored;
        // Entries are rebuilt in order, since the duplicate bytes of entry i come from the key
        // before it.
        n.entries.set_packed(i, dup, p.substr(end, stored), recno);
    }
    return n;
}

// The count is taken as the page states it; decode_leaf and decode_page check it against the space
// their kind has. The returned page is a view, so the buffer behind it must outlive the NodeHead.
Parsed<NodeHead> head_of(std::string_view page, uint32_t offset) {
    using namespace bytes;
    NodeHead h;
    h.page = page;
    h.node.attributes = uint16_t(le(h.page, 0, 2));
    if (h.node.attributes > 3)
        return at(offset, 0, "node attribute " + std::to_string(h.node.attributes));
    h.count = le(h.page, 2, 2);
    h.node.left = uint32_t(le(h.page, 4, 4));
    h.node.right = uint32_t(le(h.page, 8, 4));
    return h;
}

}  // namespace

Parsed<NodeHead> read_node_head(std::string_view file, uint32_t offset) {
    // Offset 0 is refused because a node cannot start on the file header. The sum is widened
    // first: 0xFFFFFE00 + 512 would wrap to 0 in 32 bits and pass.
    if (offset % kIndexPage != 0 || offset < kIndexPage ||
        uint64_t(offset) + kIndexPage > file.size())
        return IndexFault{offset, "node lies outside the file"};
    return head_of(file.substr(offset, kIndexPage), offset);
}

Parsed<IndexNode> decode_node(std::string_view file, uint32_t offset, uint16_t key_length,
                              char pad) {
    auto head = read_node_head(file, offset);
    if (auto* f = fault_of(head)) return *f;
    return decode_page(std::get<NodeHead>(head).page, offset, key_length, pad);
}

Parsed<IndexNode> decode_page(std::string_view page, uint32_t offset, uint16_t key_length,
                              char pad) {
    using namespace bytes;
    if (page.size() != kIndexPage) return IndexFault{offset, "node lies outside the file"};
    auto head = head_of(page, offset);
    if (auto* f = fault_of(head)) return *f;
    auto& [p, n, count] = std::get<NodeHead>(head);
    // A leaf with no entries is accepted, which is how tree_bytes writes an empty index; an
    // interior node needs at least one key.
    if (n.leaf()) return decode_leaf(p, offset, key_length, pad, std::move(n), count);
    // The capacity check bounds the reads of the loop below to the page.
    if (count > interior_capacity(key_length))
        return at(offset, 2, "interior node claims " + std::to_string(count) + " keys");
    if (count == 0) return at(offset, 2, "interior node without keys");
    n.entries = NodeEntries(key_length);
    n.entries.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        // At key length 10 an entry takes 18 bytes, so entry 2 starts at 12 + 36 = 48, with its
        // record number at 58 and its child offset at 62.
        size_t e = kInteriorData + i * (key_length + 8u);
        n.entries.push_back(p.substr(e, key_length), be(p, e + key_length, 4));
        n.children.push_back(be(p, e + key_length + 4, 4));
    }
    return n;
}

LeafLayout leaf_layout(uint16_t key_length, uint32_t max_recno) {
    LeafLayout l;
    // A count can equal the whole key length, so the bits must hold key_length itself: 4 bits for
    // 10, 8 bits for 240.
    l.count_bits = std::bit_width(unsigned(key_length));
    int need = std::max(1, int(std::bit_width(max_recno)));
    l.bytes_per_entry = 3;
    // Spare bits go to the record number. Key length 10 with max_recno 1000 needs 10 bits and gets
    // 24 - 8 = 16 in 3 bytes; key length 240 with 70000 needs 17, and 4 bytes leave just 16, so it
    // takes 5 bytes and 24 bits.
    while (l.bytes_per_entry * 8 - 2 * l.count_bits < need && l.bytes_per_entry < 8)
        ++l.bytes_per_entry;
    l.record_bits = std::min(32, l.bytes_per_entry * 8 - 2 * l.count_bits);
    return l;
}

namespace {

// Bytes a and b have in common from the start, eight at a time.
size_t common_prefix(const char* a, const char* b, size_t n) {
    size_t i = 0;
    if constexpr (std::endian::native == std::endian::little)
        for (; i + 8 <= n; i += 8) {
            uint64_t x, y;
            std::memcpy(&x, a + i, 8);
            std::memcpy(&y, b + i, 8);
            // On a little-endian machine the first byte in memory is the lowest of the word, so
            // the lowest set bit of the XOR marks the first difference: a mismatch in the third
            // byte sets a bit from 16 to 23, and dividing by 8 gives 2.
            if (x != y) return i + size_t(std::countr_zero(x ^ y)) / 8;
        }
    while (i < n && a[i] == b[i]) ++i;
    return i;
}

// Bytes at the end of a that are pad, eight at a time.
size_t pad_run(const char* a, size_t n, char pad) {
    size_t t = 0;
    if constexpr (std::endian::native == std::endian::little) {
        const uint64_t pads = 0x0101010101010101ull * uint8_t(pad);
        for (; t + 8 <= n; t += 8) {
            uint64_t x;
            std::memcpy(&x, a + n - t - 8, 8);
            // The word is read from the end of the key, whose last byte is the highest, so here
            // the leading zeros count the matching bytes.
            if (x != pads) return t + size_t(std::countl_zero(x ^ pads)) / 8;
        }
    }
    while (t < n && a[n - 1 - t] == pad) ++t;
    return t;
}

}  // namespace

// Trailing pad is counted first and duplicates are capped to what remains, so no byte is counted
// twice. At key length 10, "AB" padded after "AB C" padded has 8 trailing bytes and shares 3,
// capped to 2, so nothing is stored. An empty previous gives dup 0, as decode_leaf demands of a
// first entry. k must be key_length bytes long.
KeyCost key_cost(std::string_view previous, std::string_view k, const NodeForm& form) {
    const size_t trail = pad_run(k.data(), k.size(), form.pad);
    size_t dup = common_prefix(k.data(), previous.data(), std::min(previous.size(), k.size()));
    dup = std::min(dup, size_t(form.key_length) - trail);
    return {dup, trail, form.key_length - dup - trail};
}

size_t suffix_bytes(const NodeEntries& entries, const NodeForm& form, size_t from, size_t to) {
    size_t suffix = 0;
    // The entry at from is still priced against the key before it, even though that key lies
    // outside the range.
    for (size_t i = from; i < std::min(to, entries.size()); ++i)
        suffix +=
            key_cost(i > 0 ? entries.key(i - 1) : std::string_view(), entries.key(i), form).stored;
    return suffix;
}

bool leaf_fits(size_t count, size_t suffix, const NodeForm& form) {
    return count * size_t(form.layout.bytes_per_entry) + suffix <= kLeafSpace;
}

// A refused key leaves the packer unchanged, so the caller can read count(), clear() and add the
// same key to the next leaf, where it is priced without duplicates.
bool LeafPacker::add(std::string_view key) {
    const size_t stored = key_cost(previous_, key, form_).stored;
    if (!leaf_fits(count_ + 1, suffix_ + stored, form_)) return false;
    suffix_ += stored;
    ++count_;
    previous_ = key;
    return true;
}

void LeafPacker::clear() {
    previous_ = {};
    count_ = 0;
    suffix_ = 0;
}

namespace {

// The key bytes entries [from, to) of the leaf on page p store, by their
// counts; p is laid out as form says.
size_t stored_bytes(std::string_view p, const NodeForm& form, size_t from, size_t to) {
    const int record_bits = form.layout.record_bits, count_bits = form.layout.count_bits;
    const int width = form.layout.bytes_per_entry;
    const uint64_t counts = (uint64_t(1) << count_bits) - 1;
    size_t counted = 0;  // duplicate and trailing bytes
    for (size_t i = from; i < to; ++i) {
        const uint64_t v = bytes::le(p, kLeafData + i * size_t(width), width) >> record_bits;
        counted += (v & counts) + ((v >> count_bits) & counts);
    }
    // Each entry stores key_length - dup - trail bytes, so the sum needs just the counts: two
    // entries of length 10 with counts 0 + 7 and 2 + 7 store 20 - 16 = 4.
    return (to - from) * form.key_length - counted;
}

}  // namespace

// Entries must fit by leaf_fits, and their record numbers must fit record_bits, or their high bits
// would run into the duplicate count. Front entries are copied from base, the middle is packed
// afresh, then the back is copied. Inserting one key at index 5 of a 20-entry leaf can keep 5 in
// front and 14 at the back: the new key and its successor are repacked, since the successor now
// follows another key.
std::string leaf_bytes(const NodeEntries& entries, const NodeForm& form, uint16_t attributes,
                       uint32_t left, uint32_t right, std::string_view base, KeptEntries kept) {
    using namespace bytes;
    const LeafLayout& l = form.layout;
    const size_t width = size_t(l.bytes_per_entry);
    const size_t count = entries.size();
    std::string b = header_bytes(attributes | node_attr::kLeaf, count, left, right);
    put_le(b, 14, (uint64_t(1) << l.record_bits) - 1, 4);
    b[18] = char((1u << l.count_bits) - 1);
    b[19] = char((1u << l.count_bits) - 1);
    b[20] = char(l.record_bits);
    b[21] = char(l.count_bits);
    b[22] = char(l.count_bits);
    b[23] = char(l.bytes_per_entry);
    const size_t floor = kLeafData + count * width;
    size_t end = kIndexPage;
    // Kept entries of a leaf in the same layout keep their bytes: their part
    // of the entry table and their suffixes, which lie together in the
    // page's end (the first entries' highest).
    const auto layout = [](std::string_view page) { return page.substr(14, 10); };
    const size_t base_count = base.size() == kIndexPage ? le(base, 2, 2) : 0;
    // If base cannot serve, kept is dropped and the whole leaf is packed from entries. Comparing
    // bytes 14 to 23 covers the masks, bit counts and entry width, so copied entries mean the same
    // under the new header.
    if (base.size() != kIndexPage || layout(base) != layout(b) || base_count * width > kLeafSpace ||
        kept.front + kept.back > std::min(count, base_count))
        kept = {};
    // Where the suffixes of the first front entries end in base, how many
    // bytes the last back ones take, and where they start.
    size_t front_end = kIndexPage, tail = 0, base_end = kIndexPage;
    if (kept.front + kept.back > 0) {
        const size_t middle_end = base_count - kept.back;
        const size_t middle = stored_bytes(base, form, kept.front, middle_end);
        // One side is counted; the other follows from what base stores in all.
        const size_t all = kept.base_suffix.value_or(SIZE_MAX);
        const auto rest = [&](size_t counted, size_t from, size_t to) {
            return all <= kLeafSpace && counted + middle <= all
                       ? all - counted - middle
                       : stored_bytes(base, form, from, to);
        };
        size_t front;
        // The side with fewer entries is counted, to read as little of the table as possible.
        if (kept.front <= kept.back) {
            front = stored_bytes(base, form, 0, kept.front);
            tail = rest(front, middle_end, base_count);
        } else {
            tail = stored_bytes(base, form, middle_end, base_count);
            front = rest(tail, 0, kept.front);
        }
        assert(front + middle + tail == stored_bytes(base, form, 0, base_count));
        // With 20 front, 10 middle and 30 tail bytes, the front suffixes start at 492 and the
        // tail's at 452.
        front_end -= front;
        base_end = front_end - middle - tail;
    }
    if (kept.front > 0) {
        put_bytes(b, kLeafData, base.substr(kLeafData, kept.front * width));
        put_bytes(b, front_end, base.substr(front_end));
        end = front_end;
    }
    for (size_t i = kept.front; i < count - kept.back; ++i) {
        const std::string_view key = entries.key(i);
        const KeyCost c = key_cost(i > 0 ? entries.key(i - 1) : std::string_view(), key, form);
        // Bytes another writer packed less tightly may leave the rest no
        // room: then the leaf is packed anew whole.
        if (end < floor + c.stored) return leaf_bytes(entries, form, attributes, left, right);
        const uint64_t v = uint64_t(entries.recno(i)) | (uint64_t(c.dup) << l.record_bits) |
                           (uint64_t(c.trail) << (l.record_bits + l.count_bits));
        put_le(b, kLeafData + i * width, v, int(width));
        end -= c.stored;
        put_bytes(b, end, key.substr(c.dup, c.stored));
    }
    if (kept.back > 0) {
        // The last entries' suffixes are the lowest in base.
        if (end < floor + tail) return leaf_bytes(entries, form, attributes, left, right);
        // The back entries may sit at another index than in base, so their table part moves while
        // its bytes stay. Their record numbers come along unchanged.
        put_bytes(b, kLeafData + (count - kept.back) * width,
                  base.substr(kLeafData + (base_count - kept.back) * width, kept.back * width));
        end -= tail;
        put_bytes(b, end, base.substr(base_end, tail));
    }
    // packed_suffix relies on this free-byte count being exact.
    put_le(b, 12, end - floor, 2);
    return b;
}

size_t packed_suffix(std::string_view page) {
    using namespace bytes;
    // Whatever is neither entry table nor free is suffix: 10 entries of 3 bytes with 400 bytes
    // free store 488 - 30 - 400 = 58.
    return kLeafSpace - le(page, 2, 2) * uint8_t(page[23]) - le(page, 12, 2);
}

size_t interior_capacity(uint16_t key_length) {
    // Key length 10 gives 500 / 18 = 27 keys, and 240 still gives 2.
    return (kIndexPage - kInteriorData) / (key_length + 8u);
}

// The node must hold no more than interior_capacity keys and one child per entry; neither is
// checked here.
std::string interior_bytes(const IndexNode& n, uint16_t key_length) {
    std::string b = header_bytes(n.attributes, n.entries.size(), n.left, n.right);
    for (size_t i = 0; i < n.entries.size(); ++i) {
        size_t e = kInteriorData + i * (key_length + 8u);
        put_bytes(b, e, n.entries.key(i));
        bytes::put_be(b, e + key_length, n.entries.recno(i), 4);
        bytes::put_be(b, e + key_length + 4, n.children[i], 4);
    }
    return b;
}

std::string encode_node(const IndexNode& n, const NodeForm& form, std::string_view base,
                        KeptEntries kept) {
    if (!n.leaf()) return interior_bytes(n, form.key_length);
    // Only the root bit is passed on, as leaf_bytes sets the leaf bit itself.
    return leaf_bytes(n.entries, form, n.attributes & node_attr::kRoot, n.left, n.right, base,
                      kept);
}

}  // namespace table
