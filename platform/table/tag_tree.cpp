// In-place changes of a tag's tree (see tag_tree.h).
#include "platform/table/tag_tree.h"

#include <algorithm>
#include <cassert>

#include "platform/table/byte_order.h"
#include "platform/table/cdx_tag_header.h"

namespace table {

namespace {

constexpr int kMaxDepth = 32;
constexpr size_t kLeftLink = 4, kRightLink = 8;

}  // namespace

TagTree::TagTree(IndexPages& pages, uint32_t header_offset, uint16_t key_length, char pad,
                 uint32_t max_recno)
    : pages_(pages),
      header_offset_(header_offset),
      key_length_(key_length),
      pad_(pad),
      max_recno_(max_recno),
      form_{key_length, pad, leaf_layout(key_length, max_recno)} {}

Parsed<std::vector<TagTree::Step>> TagTree::descend(const IndexEntry& e) {
    auto head = pages_.read(header_offset_);
    if (auto* f = fault_of(head)) return *f;
    uint32_t at = uint32_t(bytes::le(std::get<std::string>(head), 0, 4));
    std::vector<Step> path;
    for (int depth = 0; depth <= kMaxDepth; ++depth) {
        auto node = pages_.node(at, key_length_, pad_);
        if (auto* f = fault_of(node)) return *f;
        NodeRef& n = std::get<NodeRef>(node);
        if (n->leaf()) {
            path.push_back({at, std::move(n), 0});
            return path;
        }
        size_t i = size_t(std::lower_bound(n->entries.begin(), n->entries.end(), e) -
                          n->entries.begin());
        i = std::min(i, n->entries.size() - 1);
        const uint32_t child = n->children[i];
        path.push_back({at, std::move(n), i});
        at = child;
    }
    return IndexFault{at, "tree deeper than " + std::to_string(kMaxDepth)};
}

std::optional<IndexFault> TagTree::insert(const IndexEntry& e) {
    return change_all({}, {&e, 1});
}

std::optional<IndexFault> TagTree::remove(const IndexEntry& e) {
    return change_all({&e, 1}, {});
}

std::optional<IndexFault> TagTree::change_all(std::span<const IndexEntry> out,
                                              std::span<const IndexEntry> in) {
    size_t o = 0, i = 0;
    while (o < out.size() || i < in.size()) {
        const bool out_first = i == in.size() || (o < out.size() && out[o] < in[i]);
        auto p = descend(out_first ? out[o] : in[i]);
        if (auto* f = fault_of(p)) return *f;
        const auto& path = std::get<std::vector<Step>>(p);
        IndexNode leaf = *path.back().node;
        // The entries up to the leaf's last belong here; past it, only in
        // the last leaf. The first one always: a damaged tree may lead it to
        // a leaf that ends before it.
        const bool last_leaf = no_page(leaf.right) || leaf.entries.empty();
        const auto here = [&](const IndexEntry& e) {
            return last_leaf || !(leaf.entries.back() < e);
        };
        size_t o_end = o + (out_first ? 1 : 0), i_end = i + (out_first ? 0 : 1);
        while (o_end < out.size() && here(out[o_end])) ++o_end;
        while (i_end < in.size() && here(in[i_end])) ++i_end;
        // The entries before the first change keep their bytes.
        size_t same = 0;
        if (o_end - o + i_end - i == 1) {
            if (o_end == o) {
                same = put(leaf, in[i]);
            } else if (auto at = take(leaf, out[o])) {
                same = *at;
            } else {
                o = o_end;  // a stale index: the leaf stays as it is
                continue;
            }
        } else {
            const IndexEntry& first = out_first ? out[o] : in[i];
            same = size_t(std::lower_bound(leaf.entries.begin(), leaf.entries.end(), first) -
                          leaf.entries.begin());
            std::vector<IndexEntry> kept, merged;
            std::set_difference(leaf.entries.begin(), leaf.entries.end(),
                                out.begin() + std::ptrdiff_t(o),
                                out.begin() + std::ptrdiff_t(o_end), std::back_inserter(kept));
            merged.reserve(kept.size() + (i_end - i));
            std::merge(kept.begin(), kept.end(), in.begin() + std::ptrdiff_t(i),
                       in.begin() + std::ptrdiff_t(i_end), std::back_inserter(merged));
            leaf.entries = std::move(merged);
            leaf.suffix = suffix_bytes(leaf.entries, 0, leaf.entries.size(), form_);
        }
        if (auto f = settle(path, std::move(leaf), same)) return f;
        o = o_end;
        i = i_end;
    }
    return std::nullopt;
}

// The entry after e packs against e instead of the one before; the counts
// do not depend on the layout.
int64_t TagTree::bytes_between(const IndexNode& leaf, size_t at, const IndexEntry& e) const {
    const std::string* before = at > 0 ? &leaf.entries[at - 1].key : nullptr;
    int64_t more = int64_t(key_cost(before, e.key, form_).stored);
    if (at < leaf.entries.size())
        more += int64_t(key_cost(&e.key, leaf.entries[at].key, form_).stored) -
                int64_t(key_cost(before, leaf.entries[at].key, form_).stored);
    return more;
}

size_t TagTree::put(IndexNode& leaf, const IndexEntry& e) const {
    const size_t at = size_t(std::lower_bound(leaf.entries.begin(), leaf.entries.end(), e) -
                             leaf.entries.begin());
    leaf.suffix = size_t(int64_t(leaf.suffix) + bytes_between(leaf, at, e));
    leaf.entries.insert(leaf.entries.begin() + std::ptrdiff_t(at), e);
    return at;
}

std::optional<size_t> TagTree::take(IndexNode& leaf, const IndexEntry& e) const {
    auto it = std::lower_bound(leaf.entries.begin(), leaf.entries.end(), e);
    if (it == leaf.entries.end() || *it != e) return std::nullopt;
    const size_t at = size_t(it - leaf.entries.begin());
    leaf.entries.erase(it);
    leaf.suffix = size_t(int64_t(leaf.suffix) - bytes_between(leaf, at, e));
    return at;
}

Parsed<TagTree::Leaf> TagTree::leaf_for(const IndexEntry& e) {
    auto p = descend(e);
    if (auto* f = fault_of(p)) return *f;
    Step& s = std::get<std::vector<Step>>(p).back();
    return Leaf{s.offset, std::move(s.node)};
}

Parsed<std::optional<IndexEntry>> TagTree::first_of(const std::string& key) {
    const IndexEntry lowest{key, 0};
    auto leaf = leaf_for(lowest);
    if (auto* f = fault_of(leaf)) return *f;
    const auto& entries = std::get<Leaf>(leaf).node->entries;
    auto it = std::lower_bound(entries.begin(), entries.end(), lowest);
    if (it != entries.end() && it->key == key) return std::optional<IndexEntry>(*it);
    return std::optional<IndexEntry>{};
}

std::optional<IndexFault> TagTree::settle(const std::vector<Step>& path, IndexNode leaf,
                                          size_t same) {
    IndexNode changed = std::move(leaf);
    Parts parts;
    std::optional<uint32_t> lone_child;  // the root keeps one child: it gives way to it
    for (size_t level = path.size(); level-- > 0;) {
        const Step& s = path[level];
        if (level + 1 < path.size()) {
            const auto i = std::ptrdiff_t(s.child);
            if (parts.size() == 1 && parts[0].last == s.node->entries[s.child] &&
                parts[0].offset == s.node->children[s.child])
                return std::nullopt;  // nothing above changes
            changed = *s.node;
            changed.entries.erase(changed.entries.begin() + i);
            changed.children.erase(changed.children.begin() + i);
            for (size_t k = 0; k < parts.size(); ++k) {
                changed.entries.insert(changed.entries.begin() + i + std::ptrdiff_t(k),
                                       parts[k].last);
                changed.children.insert(changed.children.begin() + i + std::ptrdiff_t(k),
                                        parts[k].offset);
            }
        }
        if (level == 0 && !changed.leaf() && changed.entries.size() == 1)
            lone_child = changed.children.front();
        auto placed = place(s.offset, changed, level == 0, level + 1 == path.size() ? same : 0);
        if (auto* f = fault_of(placed)) return *f;
        parts = std::move(std::get<Parts>(placed));
    }
    if (parts.size() > 1) return grow_root(std::move(parts));
    if (lone_child) return shrink_root(path.front().offset, *lone_child);
    return std::nullopt;
}

Parsed<TagTree::Parts> TagTree::place(uint32_t offset, IndexNode& n, bool root, size_t same) {
    if (n.entries.empty()) {
        if (!root) {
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
    // Another writer may have packed a leaf less tightly: never more tightly.
    assert(!n.leaf() || n.suffix >= suffix_bytes(n.entries, 0, n.entries.size(), form(n)));
    const bool whole = n.leaf() ? leaf_fits(n.entries.size(), n.suffix, form(n))
                                : n.entries.size() <= interior_capacity(key_length_);
    if (whole) {
        Parts parts{{n.entries.back(), offset}};
        stage(offset, std::move(n), same);
        return parts;
    }
    return split(offset, n);
}

std::vector<size_t> TagTree::cuts(const IndexNode& n) const {
    const size_t count = n.entries.size();
    LeafPacker packer(form(n));
    // The first entry of each piece when a piece takes at most most entries
    // and what its page holds.
    const auto cut = [&](size_t most) {
        std::vector<size_t> out;
        packer.clear();
        for (size_t i = 0, in_piece = 0; i < count; ++i, ++in_piece) {
            const bool room = in_piece < most && (!n.leaf() || packer.add(n.entries[i]));
            if (room) continue;
            out.push_back(i);
            in_piece = 0;
            packer.clear();
            if (n.leaf()) packer.add(n.entries[i]);
        }
        return out;
    };
    // The fewest pages, each filled in turn, then the entries spread evenly.
    const size_t pages =
        cut(n.leaf() ? count : interior_capacity(form_.key_length)).size() + 1;
    return cut((count + pages - 1) / pages);
}

Parsed<TagTree::Parts> TagTree::split(uint32_t offset, IndexNode& n) {
    const std::vector<size_t> at = cuts(n);
    std::vector<uint32_t> offsets{offset};
    for (size_t k = 0; k < at.size(); ++k) {
        auto fresh = pages_.allocate();
        if (auto* f = fault_of(fresh)) return *f;
        offsets.push_back(std::get<uint32_t>(fresh));
    }
    if (!no_page(n.right))
        if (auto f = set_link(n.right, kLeftLink, offsets.back())) return *f;
    Parts parts;
    for (size_t k = 0; k < offsets.size(); ++k) {
        const auto from = std::ptrdiff_t(k == 0 ? 0 : at[k - 1]);
        const auto to = std::ptrdiff_t(k < at.size() ? at[k] : n.entries.size());
        IndexNode piece;
        piece.attributes = n.attributes & uint16_t(~node_attr::kRoot);
        piece.entries.assign(n.entries.begin() + from, n.entries.begin() + to);
        if (piece.leaf())
            piece.suffix = suffix_bytes(piece.entries, 0, piece.entries.size(), form(piece));
        else
            piece.children.assign(n.children.begin() + from, n.children.begin() + to);
        piece.left = k == 0 ? n.left : offsets[k - 1];
        piece.right = k + 1 < offsets.size() ? offsets[k + 1] : n.right;
        parts.push_back({piece.entries.back(), offsets[k]});
        stage(offsets[k], std::move(piece));
    }
    return parts;
}

std::optional<IndexFault> TagTree::grow_root(Parts parts) {
    // A new level above while the tree has more than one top node.
    while (parts.size() > 1) {
        auto fresh = pages_.allocate();
        if (auto* f = fault_of(fresh)) return *f;
        IndexNode root;
        root.attributes = node_attr::kRoot;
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
    bytes::put_le(p, 0, bytes::le(p, 0, 2) | node_attr::kRoot, 2);
    pages_.stage(child, std::move(p));
    if (auto f = pages_.release(offset)) return f;
    return set_root(child);
}

std::optional<IndexFault> TagTree::set_root(uint32_t offset) {
    auto head = pages_.read(header_offset_);
    if (auto* f = fault_of(head)) return *f;
    std::string& h = std::get<std::string>(head);
    bytes::put_le(h, 0, offset, 4);
    pages_.stage(header_offset_, std::move(h));
    return std::nullopt;
}

std::optional<IndexFault> TagTree::unlink(const IndexNode& n) {
    if (!no_page(n.left))
        if (auto f = set_link(n.left, kRightLink, n.right)) return f;
    if (!no_page(n.right))
        if (auto f = set_link(n.right, kLeftLink, n.left)) return f;
    return std::nullopt;
}

std::optional<IndexFault> TagTree::set_link(uint32_t offset, size_t field, uint32_t value) {
    auto page = pages_.read(offset);
    if (auto* f = fault_of(page)) return *f;
    std::string& p = std::get<std::string>(page);
    bytes::put_le(p, field, value, 4);
    pages_.stage(offset, std::move(p));
    return std::nullopt;
}

NodeForm TagTree::form(const IndexNode& n) const {
    // A record number past max_recno (a damaged file) widens the leaf's layout.
    uint32_t most = 0;
    if (n.leaf())
        for (const IndexEntry& e : n.entries) most = std::max(most, e.recno);
    if (most <= max_recno_) return form_;
    return {key_length_, pad_, leaf_layout(key_length_, most)};
}

void TagTree::stage(uint32_t offset, IndexNode n, size_t same) {
    const NodeForm f = form(n);
    pages_.stage(offset, std::move(n), f, same);
}

}  // namespace table
