// Building compact index trees and files (see cdx_writer.h).
#include "platform/table/cdx_writer.h"

#include <algorithm>
#include <optional>
#include <set>

#include "platform/table/index_key.h"
#include "platform/table/names.h"

namespace table {

namespace {

// Builds whole index files in memory from sorted entries. check validates a tag, plan settles its
// leaf layout, leaf sizes and interior levels, and tree_bytes writes the pages bottom up from that
// plan. The plan comes first because a page count is needed before offsets can be given out:
// build_idx places one tree behind one header, while build_cdx also writes a directory whose
// entries point at the tag headers.
constexpr uint16_t kDirectoryKey = 10;

// Entries per leaf, as the packer fills them.
std::vector<size_t> plan_leaves(const TagContents& t, const LeafLayout& layout) {
    std::vector<size_t> sizes;
    LeafPacker packer({t.header.key_length, t.pad, layout});
    for (const IndexEntry& e : t.entries) {
        if (!packer.add(e.key)) {
            // The refused key opens the next leaf. That add cannot fail for a checked key: at most
            // 240 stored bytes and an 8-byte entry are well under 488.
            sizes.push_back(packer.count());
            packer.clear();
            packer.add(e.key);
        }
    }
    // Without entries this yields a single leaf of size 0, so a tree has at least one page.
    sizes.push_back(packer.count());
    return sizes;
}

// Children per node of each interior level above n nodes, lowest level first.
std::vector<std::vector<size_t>> plan_levels(size_t n, uint16_t key_length) {
    std::vector<std::vector<size_t>> levels;
    size_t capacity = interior_capacity(key_length);
    // The capacity is at least 2 for key lengths up to 240, so n shrinks on each pass and the loop
    // ends with one node, the root. At key length 10 the capacity is 27: 55 leaves need 3 nodes of
    // 19, 18 and 18 children, then one root of 3. A single leaf needs no level.
    while (n > 1) {
        size_t nodes = (n + capacity - 1) / capacity;
        std::vector<size_t> sizes(nodes, n / nodes);
        for (size_t i = 0; i < n % nodes; ++i) ++sizes[i];  // even fill, no runt node
        levels.push_back(std::move(sizes));
        n = nodes;
    }
    return levels;
}

struct Tree {
    LeafLayout layout;
    std::vector<size_t> leaves;
    std::vector<std::vector<size_t>> levels;
    size_t pages() const {
        size_t p = leaves.size();
        for (const auto& l : levels) p += l.size();
        return p;
    }
};

Tree plan(const TagContents& t) {
    uint32_t max_recno = t.max_recno;
    // The caller's max_recno may ask for wider entries than the present record numbers need, but
    // it cannot make them too narrow.
    for (const IndexEntry& e : t.entries) max_recno = std::max(max_recno, e.recno);
    Tree tree;
    // The order matters: the entry width decides how many keys a leaf takes, and the number of
    // leaves decides the levels.
    tree.layout = leaf_layout(t.header.key_length, max_recno);
    tree.leaves = plan_leaves(t, tree.layout);
    tree.levels = plan_levels(tree.leaves.size(), t.header.key_length);
    return tree;
}

// Siblings are computed, not looked up, which works because the nodes of a level lie next to each
// other. With three nodes from 1024 on, node 1 has left 1024 and right 2048.
uint32_t sibling(size_t i, size_t n, uint32_t first) {
    return i + 1 < n ? first + uint32_t(i + 1) * kIndexPage : kNoPage;
}
uint32_t left_of(size_t i, uint32_t first) {
    return i == 0 ? kNoPage : first + uint32_t(i - 1) * kIndexPage;
}

// The pages of the tree at base; gives the root's offset.
std::string tree_bytes(const TagContents& t, const Tree& tree, uint32_t base, uint32_t& root) {
    const uint16_t kl = t.header.key_length;
    std::string out;
    // What the level above needs of a node: its highest entry, which becomes the parent's key, and
    // its page offset.
    struct Child {
        IndexEntry last;
        uint32_t offset;
    };
    std::vector<Child> below;
    // A lone leaf is the root too; leaf_bytes adds the leaf bit, giving attribute 3.
    uint16_t single = tree.levels.empty() ? node_attr::kRoot : 0;
    const NodeForm form{kl, t.pad, tree.layout};
    size_t next = 0;
    for (size_t i = 0; i < tree.leaves.size(); ++i) {
        const size_t from = next;
        next += tree.leaves[i];
        uint32_t at = base + uint32_t(out.size());
        const NodeEntries leaf(kl, std::span(t.entries).subspan(from, next - from));
        out += leaf_bytes(leaf, form, single, left_of(i, base),
                          sibling(i, tree.leaves.size(), base));
        // next stays 0 just for the single leaf of an empty tree, which has no last entry; below
        // is not read then, as there are no levels.
        if (next > 0) below.push_back({t.entries[next - 1], at});
    }
    root = base;
    for (size_t level = 0; level < tree.levels.size(); ++level) {
        const std::vector<size_t>& sizes = tree.levels[level];
        uint16_t attr = level + 1 == tree.levels.size() ? node_attr::kRoot : 0;
        uint32_t first = base + uint32_t(out.size());
        std::vector<Child> up;
        // c runs on across the nodes of the level, so their children take below in order; the
        // sizes of a level add up to the node count under it.
        size_t c = 0;
        for (size_t i = 0; i < sizes.size(); ++i) {
            IndexNode n;
            n.attributes = attr;
            n.entries = NodeEntries(kl);
            n.left = left_of(i, first);
            n.right = sibling(i, sizes.size(), first);
            for (size_t k = 0; k < sizes[i]; ++k, ++c) {
                n.entries.push_back(below[c].last);
                n.children.push_back(below[c].offset);
            }
            uint32_t at = base + uint32_t(out.size());
            out += interior_bytes(n, kl);
            up.push_back({n.entries.back(), at});
        }
        below = std::move(up);
        // The last level has one node, so its first offset is the root.
        root = first;
    }
    return out;
}

std::optional<IndexFault> check(const TagContents& t) {
    const TagHeader& h = t.header;
    if (h.key_length == 0 || h.key_length > kMaxKeyLength)
        return IndexFault{0, "key length " + std::to_string(h.key_length) + " outside 1 to 240"};
    if (!expressions_fit(h.key_expression, h.for_expression))
        return IndexFault{0, "key and FOR expressions do not fit the expression pool"};
    for (size_t i = 0; i < t.entries.size(); ++i) {
        // Pages hold keys at a fixed width without their length, so a shorter or longer key would
        // shift what follows it.
        if (t.entries[i].key.size() != h.key_length)
            return IndexFault{0, "key " + std::to_string(i + 1) + " has the wrong length"};
        // Equal neighbours pass; just a step backwards is refused.
        if (i > 0 && t.entries[i] < t.entries[i - 1])
            return IndexFault{0, "key " + std::to_string(i + 1) + " out of order"};
    }
    return std::nullopt;
}

}  // namespace

Parsed<std::string> build_idx(const TagContents& tag) {
    if (auto f = check(tag)) return *f;
    Tree tree = plan(tag);
    TagHeader h = tag.header;
    h.options = uint8_t((h.options & ~(tag_option::kCompound | tag_option::kDirectory)) |
                        tag_option::kCompact);
    h.free_list = 0;
    // tree_bytes fills in h.root, so the body must be made before the header is turned into bytes.
    std::string body = tree_bytes(tag, tree, kTagHeaderSize, h.root);
    return tag_header_bytes(h) + body;
}

Parsed<std::string> build_cdx(const std::vector<TagContents>& tags) {
    std::set<std::string> names;
    for (const TagContents& t : tags) {
        if (t.name.empty() || t.name.size() > kMaxTagName)
            return IndexFault{0, "tag name \"" + t.name + "\" is not 1 to 10 characters"};
        // Names are compared in the upper_name form the directory keys use, so two tags cannot end
        // up under one key.
        if (!names.insert(upper_name(t.name)).second)
            return IndexFault{0, "tag name " + t.name + " given twice"};
        if (auto f = check(t)) return IndexFault{0, "tag " + t.name + ": " + f->reason};
    }
    std::vector<Tree> trees;
    for (const TagContents& t : tags) trees.push_back(plan(t));

    // The directory's record numbers are the tag header offsets, which depend
    // on the directory's own size: settle it by growing until it holds still.
    TagContents dir;
    dir.header.key_length = kDirectoryKey;
    dir.header.options = tag_option::kCompact | tag_option::kCompound | tag_option::kDirectory;
    size_t dir_pages = 1;
    Tree dir_tree;
    std::vector<uint32_t> offsets;
    // With one directory page and two single-leaf tags, the headers go to 1536 and 3072 and the
    // file ends at 4608. If the directory turns out to need 3 pages, the next pass starts the tags
    // at 2560. The loop stops when the planned tree has the page count the offsets were computed
    // with.
    for (;;) {
        offsets.clear();
        uint32_t at = kTagHeaderSize + uint32_t(dir_pages) * kIndexPage;
        for (const Tree& tr : trees) {
            offsets.push_back(at);
            at += kTagHeaderSize + uint32_t(tr.pages()) * kIndexPage;
        }
        dir.entries.clear();
        for (size_t i = 0; i < tags.size(); ++i)
            dir.entries.push_back(
                {index_key::character(upper_name(tags[i].name), kDirectoryKey), offsets[i]});
        // Only the directory entries are sorted; offsets stays in the order of tags, which is also
        // the order they are written in below.
        std::sort(dir.entries.begin(), dir.entries.end());
        // After the loop at is the file's end, above every header offset, so the record bits are
        // wide enough for them.
        dir.max_recno = at;
        dir_tree = plan(dir);
        if (dir_tree.pages() == dir_pages) break;
        dir_pages = dir_tree.pages();
    }
    TagHeader head = dir.header;
    std::string out;
    std::string dir_body = tree_bytes(dir, dir_tree, kTagHeaderSize, head.root);
    out = tag_header_bytes(head) + dir_body;
    for (size_t i = 0; i < tags.size(); ++i) {
        TagHeader h = tags[i].header;
        h.options = uint8_t((h.options & ~tag_option::kDirectory) | tag_option::kCompact |
                            tag_option::kCompound);
        h.free_list = 0;
        // A tree takes exactly pages() * 512 bytes, so appending in this order puts each header at
        // the offset the directory holds for it.
        std::string body = tree_bytes(tags[i], trees[i], offsets[i] + kTagHeaderSize, h.root);
        out += tag_header_bytes(h) + body;
    }
    return out;
}

}  // namespace table
