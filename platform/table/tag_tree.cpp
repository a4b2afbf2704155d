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
    auto p = descend(e);
    if (auto* f = fault_of(p)) return *f;
    const auto& path = std::get<std::vector<Step>>(p);
    IndexNode leaf = *path.back().node;
    const size_t at = size_t(std::lower_bound(leaf.entries.begin(), leaf.entries.end(), e) -
                             leaf.entries.begin());
    // The entry after it now packs against it.
    const NodeForm& f = form_;  // the counts do not depend on the layout
    const std::string* before = at > 0 ? &leaf.entries[at - 1].key : nullptr;
    leaf.suffix += key_cost(before, e.key, f).stored;
    if (at < leaf.entries.size())
        leaf.suffix = leaf.suffix + key_cost(&e.key, leaf.entries[at].key, f).stored -
                      key_cost(before, leaf.entries[at].key, f).stored;
    leaf.entries.insert(leaf.entries.begin() + std::ptrdiff_t(at), e);
    return settle(path, std::move(leaf));
}

Parsed<bool> TagTree::remove(const IndexEntry& e) {
    auto p = descend(e);
    if (auto* f = fault_of(p)) return *f;
    const auto& path = std::get<std::vector<Step>>(p);
    const auto& entries = path.back().node->entries;
    auto it = std::lower_bound(entries.begin(), entries.end(), e);
    if (it == entries.end() || *it != e) return false;
    IndexNode leaf = *path.back().node;
    const size_t at = size_t(it - entries.begin());
    // The entry after it now packs against the one before.
    const NodeForm& f = form_;  // the counts do not depend on the layout
    const std::string* before = at > 0 ? &leaf.entries[at - 1].key : nullptr;
    leaf.suffix -= key_cost(before, e.key, f).stored;
    if (at + 1 < leaf.entries.size())
        leaf.suffix = leaf.suffix + key_cost(before, leaf.entries[at + 1].key, f).stored -
                      key_cost(&e.key, leaf.entries[at + 1].key, f).stored;
    leaf.entries.erase(leaf.entries.begin() + std::ptrdiff_t(at));
    if (auto f = settle(path, std::move(leaf))) return *f;
    return true;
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

std::optional<IndexFault> TagTree::settle(const std::vector<Step>& path, IndexNode leaf) {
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
        auto placed = place(s.offset, changed, level == 0);
        if (auto* f = fault_of(placed)) return *f;
        parts = std::move(std::get<Parts>(placed));
    }
    if (parts.size() > 1) return grow_root(parts);
    if (lone_child) return shrink_root(path.front().offset, *lone_child);
    return std::nullopt;
}

Parsed<TagTree::Parts> TagTree::place(uint32_t offset, IndexNode& n, bool root) {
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
    assert(!n.leaf() || n.suffix == suffix_bytes(n.entries, 0, n.entries.size(), form(n)));
    const bool whole = n.leaf() ? leaf_fits(n.entries.size(), n.suffix, form(n))
                                : fits(n, 0, n.entries.size());
    if (whole) {
        Parts parts{{n.entries.back(), offset}};
        stage(offset, std::move(n));
        return parts;
    }
    return split(offset, n, n.leaf() ? leaf_split_point(n) : n.entries.size() / 2);
}

Parsed<TagTree::Parts> TagTree::split(uint32_t offset, IndexNode& left, size_t at) {
    auto fresh = pages_.allocate();
    if (auto* f = fault_of(fresh)) return *f;
    const uint32_t right_offset = std::get<uint32_t>(fresh);
    left.attributes &= uint16_t(~node_attr::kRoot);
    IndexNode right;
    right.attributes = left.attributes;
    right.entries.assign(left.entries.begin() + std::ptrdiff_t(at), left.entries.end());
    left.entries.resize(at);
    if (left.leaf()) {
        left.suffix = suffix_bytes(left.entries, 0, left.entries.size(), form(left));
        right.suffix = suffix_bytes(right.entries, 0, right.entries.size(), form(right));
    } else {
        right.children.assign(left.children.begin() + std::ptrdiff_t(at), left.children.end());
        left.children.resize(at);
    }
    right.left = offset;
    right.right = left.right;
    if (!no_page(left.right))
        if (auto f = set_link(left.right, kLeftLink, right_offset)) return *f;
    left.right = right_offset;
    if (!fits(left, 0, left.entries.size()) || !fits(right, 0, right.entries.size()))
        return IndexFault{offset, "node entries do not fit two pages"};
    Parts parts{{left.entries.back(), offset}, {right.entries.back(), right_offset}};
    stage(offset, std::move(left));
    stage(right_offset, std::move(right));
    return parts;
}

std::optional<IndexFault> TagTree::grow_root(const Parts& parts) {
    auto fresh = pages_.allocate();
    if (auto* f = fault_of(fresh)) return *f;
    const uint32_t offset = std::get<uint32_t>(fresh);
    IndexNode root;
    root.attributes = node_attr::kRoot;
    for (const Part& p : parts) {
        root.entries.push_back(p.last);
        root.children.push_back(p.offset);
    }
    stage(offset, std::move(root));
    return set_root(offset);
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

void TagTree::stage(uint32_t offset, IndexNode n) {
    const NodeForm f = form(n);
    pages_.stage(offset, std::move(n), f);
}

bool TagTree::fits(const IndexNode& n, size_t from, size_t to) const {
    return node_fits(n, form(n), from, to);
}

size_t TagTree::leaf_split_point(const IndexNode& n) const {
    const size_t count = n.entries.size();
    for (size_t d = 0; d < count; ++d)
        for (size_t at : {count / 2 + d, count / 2 - std::min(d, count / 2)})
            if (at > 0 && at < count && fits(n, 0, at) && fits(n, at, count)) return at;
    return count / 2;
}

}  // namespace table
