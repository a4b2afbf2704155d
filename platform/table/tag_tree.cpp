// In-place changes of a tag's tree (see tag_tree.h).
#include "platform/table/tag_tree.h"

#include <algorithm>
#include <cassert>

#include "platform/table/byte_order.h"
#include "platform/table/cdx_tag_header.h"

namespace table {

namespace {

// Bounds the descent, so that child offsets forming a loop end in a fault instead of an endless
// walk.
constexpr int kMaxDepth = 32;
// Byte positions of the sibling links within a node's page, as set_link writes them.
constexpr size_t kLeftLink = 4, kRightLink = 8;

// The entries of a leaf without out (entries it does not hold are passed
// over) and with in, all three ascending.
NodeEntries merged(const NodeEntries& entries, std::span<const IndexEntry> out,
                   std::span<const IndexEntry> in) {
    NodeEntries m(entries.key_length());
    m.reserve(entries.size() + in.size());
    // The entries between two changes go over together.
    size_t o = 0, i = 0, from = 0;
    while (o < out.size() || i < in.size()) {
        // On a tie the entry out goes first, so an entry named in both lists is removed and put
        // back. With A C E in the leaf, C out and B D in, the steps are put B, drop C, put D, then
        // copy E.
        const bool put = o == out.size() || (i < in.size() && in[i] < out[o]);
        const IndexEntry& e = put ? in[i++] : out[o++];
        const size_t at = entries.lower_bound(e, from);
        m.append(entries, from, at);
        from = at;
        if (put)
            m.push_back(e);
        else if (at < entries.size() && entries.compare(at, e) == 0)
            ++from;
    }
    m.append(entries, from, entries.size());
    return m;
}

}  // namespace

// Keeps a reference to pages, which must outlive the tree. The leaf layout is worked out once
// here; form() departs from it only for larger record numbers.
TagTree::TagTree(IndexPages& pages, uint32_t header_offset, uint16_t key_length, char pad,
                 uint32_t max_recno)
    : pages_(pages),
      header_offset_(header_offset),
      key_length_(key_length),
      pad_(pad),
      max_recno_(max_recno),
      form_{key_length, pad, leaf_layout(key_length, max_recno)} {}

// Reads the root's offset from the header on each call, because an earlier change may have moved
// the root. The path runs from the root to the leaf, and settle walks it backwards.
Parsed<std::vector<TagTree::Step>> TagTree::descend(const IndexEntry& e) {
    auto root = pages_.word(header_offset_, 0);
    if (auto* f = fault_of(root)) return *f;
    uint32_t at = std::get<uint32_t>(root);
    std::vector<Step> path;
    path.reserve(8);
    for (int depth = 0; depth <= kMaxDepth; ++depth) {
        auto node = pages_.node(at, key_length_, pad_);
        if (auto* f = fault_of(node)) return *f;
        NodeRef& n = std::get<NodeRef>(node);
        if (n->leaf()) {
            path.push_back({at, std::move(n), 0});
            return path;
        }
        // Each entry is the last one below its child. With 10, 20 and 30, an entry 15 goes to
        // child 1; 35 lies past them all and is held to child 2, the last.
        const size_t i = std::min(n->entries.lower_bound(e), n->entries.size() - 1);
        // Taken before the node reference moves into the path.
        const uint32_t child = n->children[i];
        path.push_back({at, std::move(n), i});
        at = child;
    }
    return IndexFault{at, "tree deeper than " + std::to_string(kMaxDepth)};
}

// Each round descends for the lowest pending entry, gathers the others that belong to the same
// leaf and settles them together. With leaves ending at 20 and 40, entries 5, 15 and 25 take two
// rounds. A fault returns at once, with earlier rounds already staged.
std::optional<IndexFault> TagTree::change_all(std::span<const IndexEntry> out,
                                              std::span<const IndexEntry> in) {
    size_t o = 0, i = 0;
    while (o < out.size() || i < in.size()) {
        const bool out_first = i == in.size() || (o < out.size() && out[o] < in[i]);
        auto p = descend(out_first ? out[o] : in[i]);
        if (auto* f = fault_of(p)) return *f;
        const auto& path = std::get<std::vector<Step>>(p);
        const IndexNode& base = *path.back().node;
        // The entries up to the leaf's last belong here; past it, only in
        // the last leaf. The first one always: a damaged tree may lead it to
        // a leaf that ends before it.
        const bool last_leaf = no_page(base.right) || base.entries.empty();
        // The test for an empty leaf comes first, since size() - 1 would wrap around there.
        const auto here = [&](const IndexEntry& e) {
            return last_leaf || base.entries.compare(base.entries.size() - 1, e) >= 0;
        };
        // Counting the first entry without a test makes each round advance, so the loop ends.
        size_t o_end = o + (out_first ? 1 : 0), i_end = i + (out_first ? 0 : 1);
        while (o_end < out.size() && here(out[o_end])) ++o_end;
        while (i_end < in.size() && here(in[i_end])) ++i_end;
        // The entries before the first change keep their bytes, and those
        // after the one that follows the last.
        const IndexEntry& first = out_first ? out[o] : in[i];
        const bool out_last = i_end == i || (o_end > o && in[i_end - 1] < out[o_end - 1]);
        const IndexEntry& last = out_last ? out[o_end - 1] : in[i_end - 1];
        size_t after = base.entries.lower_bound(last);
        if (after < base.entries.size() && base.entries.compare(after, last) == 0) ++after;
        // The entry after the last change is left out because its stored form depends on the key
        // before it. Taking entry 4 out of 10 gives front 4 and back 4: entry 5 is packed again,
        // and the suffix sum below swaps old entries 4 and 5 for the new entry 4.
        const KeptEntries kept{base.entries.lower_bound(first),
                               after < base.entries.size() ? base.entries.size() - after - 1 : 0,
                               std::nullopt};
        IndexNode leaf;
        leaf.attributes = base.attributes;
        leaf.left = base.left;
        leaf.right = base.right;
        leaf.entries = merged(base.entries, out.subspan(o, o_end - o), in.subspan(i, i_end - i));
        // Entries out that the leaf does not hold (a stale index) leave it as it is.
        if (i_end == i && leaf.entries.size() == base.entries.size()) {
            o = o_end;
            continue;
        }
        // The kept entries store what they did.
        leaf.suffix =
            base.suffix +
            suffix_bytes(leaf.entries, form_, kept.front, leaf.entries.size() - kept.back) -
            suffix_bytes(base.entries, form_, kept.front, base.entries.size() - kept.back);
        if (auto f = settle(path, std::move(leaf), kept)) return f;
        o = o_end;
        i = i_end;
    }
    return std::nullopt;
}

Parsed<TagTree::Leaf> TagTree::leaf_for(const IndexEntry& e) {
    auto p = descend(e);
    if (auto* f = fault_of(p)) return *f;
    Step& s = std::get<std::vector<Step>>(p).back();
    return Leaf{s.offset, std::move(s.node)};
}

Parsed<std::optional<IndexEntry>> TagTree::first_of(const std::string& key) {
    // Record number 0 sorts before any other entry with this key, so the lower bound lands on the
    // key's lowest record number.
    const IndexEntry lowest{key, 0};
    auto leaf = leaf_for(lowest);
    if (auto* f = fault_of(leaf)) return *f;
    const NodeEntries& entries = std::get<Leaf>(leaf).node->entries;
    const size_t at = entries.lower_bound(lowest);
    if (at < entries.size() && entries.key(at) == key)
        return std::optional<IndexEntry>(entries.entry(at));
    return std::optional<IndexEntry>{};
}

std::optional<IndexFault> TagTree::settle(const std::vector<Step>& path, IndexNode leaf,
                                          KeptEntries kept) {
    IndexNode changed = std::move(leaf);
    // What the level below became: no parts when its node was freed, one when it fits its page,
    // several when it was split.
    Parts parts;
    std::optional<uint32_t> lone_child;  // the root keeps one child: it gives way to it
    for (size_t level = path.size(); level-- > 0;) {
        const Step& s = path[level];
        if (level + 1 < path.size()) {
            const auto i = std::ptrdiff_t(s.child);
            if (parts.size() == 1 && s.node->entries.compare(s.child, parts[0].last) == 0 &&
                parts[0].offset == s.node->children[s.child])
                return std::nullopt;  // nothing above changes
            // Works on a copy of the parent. The child's entry is replaced by one for each part:
            // if child 1 of 10, 20, 30 splits into parts ending at 15 and 20, the parent becomes
            // 10, 15, 20, 30; if it was freed, 10, 30.
            changed = *s.node;
            changed.entries.erase(s.child);
            changed.children.erase(changed.children.begin() + i);
            for (size_t k = 0; k < parts.size(); ++k) {
                changed.entries.insert(s.child + k, parts[k].last);
                changed.children.insert(changed.children.begin() + i + std::ptrdiff_t(k),
                                        parts[k].offset);
            }
        }
        // Must be noted before place, which moves the node's contents away.
        if (level == 0 && !changed.leaf() && changed.entries.size() == 1)
            lone_child = changed.children.front();
        auto placed =
            place(s.offset, changed, level == 0, level + 1 == path.size() ? kept : KeptEntries{});
        if (auto* f = fault_of(placed)) return *f;
        parts = std::move(std::get<Parts>(placed));
    }
    // Only a root that was split leaves several parts here, since at lower levels the parent takes
    // them in.
    if (parts.size() > 1) return grow_root(std::move(parts));
    if (lone_child) return shrink_root(path.front().offset, *lone_child);
    return std::nullopt;
}

// Stages a changed node and returns the parts its parent must list. The contents of n may be moved
// out, so callers must not read it afterwards.
Parsed<TagTree::Parts> TagTree::place(uint32_t offset, IndexNode& n, bool root, KeptEntries kept) {
    if (n.entries.empty()) {
        if (!root) {
            // The neighbours are joined before the page is released, so no sibling link still
            // leads to it. The empty result makes the parent drop its entry.
            if (auto f = unlink(n)) return *f;
            if (auto f = pages_.release(offset)) return *f;
            return Parts{};
        }
        // The tree is empty: its root is an empty leaf.
        n.attributes = node_attr::kRoot | node_attr::kLeaf;
        n.children.clear();
        stage(offset, std::move(n));
        return Parts{{IndexEntry{}, offset}};
    }
    const NodeForm f = form(n);
    // Another writer may have packed a leaf less tightly, never more: a key
    // decoded from its page stores at least what this form stores of it.
    assert(!n.leaf() || n.suffix >= suffix_bytes(n.entries, f));
    // A leaf's room depends on its packed bytes, an interior node's only on its number of entries.
    const bool whole = n.leaf() ? leaf_fits(n.entries.size(), n.suffix, f)
                                : n.entries.size() <= interior_capacity(key_length_);
    if (whole) {
        // The last entry is copied before n is moved into the staged page.
        Parts parts{{n.entries.back(), offset}};
        pages_.stage(offset, std::move(n), f, kept);
        return parts;
    }
    return split(offset, n);
}

// Cuts twice with the same greedy pass: first to count the pages needed, then with a lower limit
// for each piece.
std::vector<size_t> TagTree::cuts(const IndexNode& n) const {
    const size_t count = n.entries.size();
    LeafPacker packer(form(n));
    // The first entry of each piece when a piece takes at most most entries
    // and what its page holds.
    const auto cut = [&](size_t most) {
        std::vector<size_t> out;
        packer.clear();
        for (size_t i = 0, in_piece = 0; i < count; ++i, ++in_piece) {
            // A key that does not fit is refused by add, and becomes the first of the next piece
            // once the packer is cleared.
            const bool room = in_piece < most && (!n.leaf() || packer.add(n.entries.key(i)));
            if (room) continue;
            out.push_back(i);
            // The loop's own step raises this to 1, which counts the entry that opens the piece.
            in_piece = 0;
            packer.clear();
            if (n.leaf()) packer.add(n.entries.key(i));
        }
        return out;
    };
    // The fewest pages, each filled in turn, then the entries spread evenly.
    const size_t pages = cut(n.leaf() ? count : interior_capacity(form_.key_length)).size() + 1;
    // Rounds up. Nine entries with room for eight need two pages, so the limit becomes 5 and the
    // pieces hold 5 and 4, not 8 and 1. For leaves the page's byte limit still applies.
    return cut((count + pages - 1) / pages);
}

Parsed<TagTree::Parts> TagTree::split(uint32_t offset, IndexNode& n) {
    const std::vector<size_t> at = cuts(n);
    // The first piece keeps the old page, so the left neighbour's link stays right. All other
    // pages are allocated before any piece is built, because each piece names the next.
    std::vector<uint32_t> offsets{offset};
    for (size_t k = 0; k < at.size(); ++k) {
        auto fresh = pages_.allocate();
        if (auto* f = fault_of(fresh)) return *f;
        offsets.push_back(std::get<uint32_t>(fresh));
    }
    // The old right neighbour now follows the last piece.
    if (!no_page(n.right))
        if (auto f = set_link(n.right, kLeftLink, offsets.back())) return *f;
    Parts parts;
    for (size_t k = 0; k < offsets.size(); ++k) {
        const size_t from = k == 0 ? 0 : at[k - 1];
        const size_t to = k < at.size() ? at[k] : n.entries.size();
        IndexNode piece;
        // The pieces will stand below a new root if this node was the root, so none may keep the
        // flag.
        piece.attributes = n.attributes & uint16_t(~node_attr::kRoot);
        piece.entries = n.entries.part(from, to);
        if (piece.leaf())
            piece.suffix = suffix_bytes(piece.entries, form(piece));
        else
            piece.children.assign(n.children.begin() + std::ptrdiff_t(from),
                                  n.children.begin() + std::ptrdiff_t(to));
        // Inner links join the pieces to each other; the two outer ends keep the links of the node
        // that was cut.
        piece.left = k == 0 ? n.left : offsets[k - 1];
        piece.right = k + 1 < offsets.size() ? offsets[k + 1] : n.right;
        parts.push_back({piece.entries.back(), offsets[k]});
        stage(offsets[k], std::move(piece));
    }
    return parts;
}

// If the new root itself is too big, place splits it and its pieces become the parts of the next
// round. The header is changed once, when a single top node remains.
std::optional<IndexFault> TagTree::grow_root(Parts parts) {
    // A new level above while the tree has more than one top node.
    while (parts.size() > 1) {
        auto fresh = pages_.allocate();
        if (auto* f = fault_of(fresh)) return *f;
        IndexNode root;
        root.attributes = node_attr::kRoot;
        root.entries = NodeEntries(key_length_);
        for (const Part& p : parts) {
            root.entries.push_back(p.last);
            root.children.push_back(p.offset);
        }
        auto placed = place(std::get<uint32_t>(fresh), root, true);
        if (auto* f = fault_of(placed)) return *f;
        parts = std::move(std::get<Parts>(placed));
    }
    return set_root(parts.front().offset);
}

std::optional<IndexFault> TagTree::shrink_root(uint32_t offset, uint32_t child) {
    auto page = pages_.read(child);
    if (auto* f = fault_of(page)) return *f;
    std::string& p = std::get<std::string>(page);
    // Sets the root flag in the child's attribute bytes and leaves the rest of the page as it is,
    // so the node needs no repacking.
    bytes::put_le(p, 0, bytes::le(p, 0, 2) | node_attr::kRoot, 2);
    pages_.stage(child, std::move(p));
    if (auto f = pages_.release(offset)) return f;
    return set_root(child);
}

std::optional<IndexFault> TagTree::set_root(uint32_t offset) {
    auto head = pages_.read(header_offset_);
    if (auto* f = fault_of(head)) return *f;
    std::string& h = std::get<std::string>(head);
    // The header's first four bytes hold the root's offset, the word that descend starts from.
    bytes::put_le(h, 0, offset, 4);
    pages_.stage_header(header_offset_, std::move(h));
    return std::nullopt;
}

// Gives each neighbour the other's offset. At an end of the level the missing link is passed on,
// so the remaining neighbour becomes the new end.
std::optional<IndexFault> TagTree::unlink(const IndexNode& n) {
    if (!no_page(n.left))
        if (auto f = set_link(n.left, kRightLink, n.right)) return f;
    if (!no_page(n.right))
        if (auto f = set_link(n.right, kLeftLink, n.left)) return f;
    return std::nullopt;
}

// Overwrites four bytes of the page in place, without decoding the neighbour.
std::optional<IndexFault> TagTree::set_link(uint32_t offset, size_t field, uint32_t value) {
    auto page = pages_.read(offset);
    if (auto* f = fault_of(page)) return *f;
    std::string& p = std::get<std::string>(page);
    bytes::put_le(p, field, value, 4);
    pages_.stage(offset, std::move(p));
    return std::nullopt;
}

// The bound is tested first; the exact highest record number is looked up only when the bound
// exceeds max_recno_.
NodeForm TagTree::form(const IndexNode& n) const {
    // A record number past max_recno (a damaged file) widens the leaf's layout.
    if (!n.leaf() || n.entries.recno_bound() <= max_recno_) return form_;
    const uint32_t most = n.entries.most_recno();
    if (most <= max_recno_) return form_;
    return {key_length_, pad_, leaf_layout(key_length_, most)};
}

void TagTree::stage(uint32_t offset, IndexNode n) {
    // Chosen before n is moved. No kept entries are passed on.
    const NodeForm f = form(n);
    pages_.stage(offset, std::move(n), f);
}

}  // namespace table
