// Reading the old non-compact IDX (layout in idx_classic.h).
#include "platform/table/idx_classic.h"

#include "platform/table/byte_order.h"

namespace table {

namespace {

// Reads the header page and the uncompressed nodes of a non-compact index out of the whole file's
// bytes, giving the same TagHeader and IndexNode types that the compact reader works with. The
// header comes first, because its key length sets the size of each node entry.
constexpr size_t kKeyExpr = 16;
constexpr size_t kForExpr = 236;
constexpr size_t kNodeData = 12;

}  // namespace

Parsed<TagHeader> parse_classic_header(std::string_view file) {
    using namespace bytes;
    if (file.size() < kIndexPage) return IndexFault{0, "file shorter than its header"};
    TagHeader h;
    h.root = uint32_t(le(file, 0, 4));
    h.free_list = uint32_t(le(file, 4, 4));
    h.key_length = uint16_t(le(file, 12, 2));
    h.options = uint8_t(file[14]);
    h.signature = uint8_t(file[15]);
    // decode_classic_node takes this length as given when it computes where entries lie, so the
    // range is settled here.
    if (h.key_length == 0 || h.key_length > kClassicMaxKey)
        return IndexFault{12, "key length " + std::to_string(h.key_length) + " outside 1 to 100"};
    h.key_expression = bytes::text_until_nul(file, kKeyExpr, kForExpr - kKeyExpr);
    h.for_expression = bytes::text_until_nul(file, kForExpr, kIndexPage - kForExpr);
    return h;
}

Parsed<IndexNode> decode_classic_node(std::string_view file, uint32_t offset, uint16_t key_length) {
    using namespace bytes;
    auto head = read_node_head(file, offset);
    if (auto* f = fault_of(head)) return *f;
    auto& [p, n, count] = std::get<NodeHead>(head);
    // With 10-byte keys an entry takes 14 bytes: 35 entries end at byte 502 and fit, 36 would end
    // at 516, past the 512-byte page.
    if (kNodeData + count * (key_length + 4u) > kIndexPage)
        return IndexFault{offset + 2, "node claims " + std::to_string(count) + " keys"};
    n.entries = NodeEntries(key_length);
    for (size_t i = 0; i < count; ++i) {
        size_t e = kNodeData + i * (key_length + 4u);
        uint32_t pointer = be(p, e + key_length, 4);
        if (n.leaf()) {
            n.entries.push_back(p.substr(e, key_length), pointer);
        } else {
            // The pointer of an interior entry is a child's offset, so it goes into children at
            // the same index and the record number stays 0.
            n.entries.push_back(p.substr(e, key_length), 0);
            n.children.push_back(pointer);
        }
    }
    if (!n.leaf() && count == 0) return IndexFault{offset + 2, "interior node without keys"};
    return n;
}

}  // namespace table
