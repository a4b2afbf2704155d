// In-place changes of a tag's tree (see tag_tree.h).
#include "platform/table/tag_tree.h"

#include <algorithm>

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
      max_recno_(max_recno) {}

Parsed<std::vector<TagTree::Step>> TagTree::descend(const IndexEntry& e) {
    auto head = pages_.read(header_offset_);
    if (auto* f = fault_of(head)) return *f;
    uint32_t at = uint32_t(bytes::le(std::get<std::string>(head), 0, 4));
    std::vector<Step> path;
    for (int depth = 0; depth <= kMaxDepth; ++depth) {
        auto page = pages_.read(at);
        if (auto* f = fault_of(page)) return *f;
        auto decoded = decode_page(std::get<std::string>(page), at, key_length_, pad_);
        if (auto* f = fault_of(decoded)) return *f;
        IndexNode& n = std::get<IndexNode>(decoded);
        if (n.leaf()) {
            path.push_back({at, std::move(n), 0});
            return path;
        }
        size_t i = size_t(std::lower_bound(n.entries.begin(), n.entries.end(), e) -
                          n.entries.begin());
        i = std::min(i, n.entries.size() - 1);
        const uint32_t child = n.children[i];
        path.push_back({at, std::move(n), i});
        at = child;
    }
    return IndexFault{at, "tree deeper than " + std::to_string(kMaxDepth)};
}

std::optional<IndexFault> TagTree::insert(const IndexEntry& e) {
    auto p = descend(e);
    if (auto* f = fault_of(p)) return *f;
    auto& path = std::get<std::vector<Step>>(p);
    auto& entries = path.back().node.entries;
    entries.insert(std::lower_bound(entries.begin(), entries.end(), e), e);
    return settle(path);
}

Parsed<bool> TagTree::remove(const IndexEntry& e) {
    auto p = descend(e);
    if (auto* f = fault_of(p)) return *f;
    auto& path = std::get<std::vector<Step>>(p);
    auto& entries = path.back().node.entries;
    auto it = std::lower_bound(entries.begin(), entries.end(), e);
    if (it == entries.end() || *it != e) return false;
    entries.erase(it);
    if (auto f = settle(path)) return *f;
    return true;
}

Parsed<std::optional<IndexEntry>> TagTree::first_of(const std::string& key) {
    const IndexEntry lowest{key, 0};
    auto p = descend(lowest);
    if (auto* f = fault_of(p)) return *f;
    const auto& entries = std::get<std::vector<Step>>(p).back().node.entries;
    auto it = std::lower_bound(entries.begin(), entries.end(), lowest);
    if (it != entries.end() && it->key == key) return std::optional<IndexEntry>(*it);
    return std::optional<IndexEntry>{};
}

std::optional<IndexFault> TagTree::settle(std::vector<Step>& path) {
    Parts parts;
    for (size_t level = path.size(); level-- > 0;) {
        Step& s = path[level];
        if (level + 1 < path.size()) {
            const auto i = std::ptrdiff_t(s.child);
            if (parts.size() == 1 && parts[0].last == s.node.entries[s.child] &&
                parts[0].offset == s.node.children[s.child])
                return std::nullopt;  // nothing above changes
            s.node.entries.erase(s.node.entries.begin() + i);
            s.node.children.erase(s.node.children.begin() + i);
            for (size_t k = 0; k < parts.size(); ++k) {
                s.node.entries.insert(s.node.entries.begin() + i + std::ptrdiff_t(k),
                                      parts[k].last);
                s.node.children.insert(s.node.children.begin() + i + std::ptrdiff_t(k),
                                       parts[k].offset);
            }
        }
        auto placed = place(s, level == 0);
        if (auto* f = fault_of(placed)) return *f;
        parts = std::move(std::get<Parts>(placed));
    }
    if (parts.size() > 1) return grow_root(parts);
    const Step& root = path.front();
    if (!root.node.leaf() && root.node.entries.size() == 1) return shrink_root(root);
    return std::nullopt;
}

Parsed<TagTree::Parts> TagTree::place(Step& s, bool root) {
    IndexNode& n = s.node;
    std::string page;
    if (n.entries.empty()) {
        if (!root) {
            if (auto f = unlink(n)) return *f;
            if (auto f = pages_.release(s.offset)) return *f;
            return Parts{};
        }
        // The tree is empty: its root is an empty leaf.
        n.attributes = node_attr::kRoot | node_attr::kLeaf;
        n.children.clear();
        encode(n, page);
        pages_.stage(s.offset, std::move(page));
        return Parts{{IndexEntry{}, s.offset}};
    }
    if (encode(n, page)) {
        pages_.stage(s.offset, std::move(page));
        return Parts{{n.entries.back(), s.offset}};
    }
    return split(s, n.leaf() ? leaf_split_point(n) : n.entries.size() / 2);
}

Parsed<TagTree::Parts> TagTree::split(Step& s, size_t at) {
    IndexNode& left = s.node;
    auto fresh = pages_.allocate();
    if (auto* f = fault_of(fresh)) return *f;
    const uint32_t offset = std::get<uint32_t>(fresh);
    left.attributes &= uint16_t(~node_attr::kRoot);
    IndexNode right;
    right.attributes = left.attributes;
    right.entries.assign(left.entries.begin() + std::ptrdiff_t(at), left.entries.end());
    left.entries.resize(at);
    if (!left.leaf()) {
        right.children.assign(left.children.begin() + std::ptrdiff_t(at), left.children.end());
        left.children.resize(at);
    }
    right.left = s.offset;
    right.right = left.right;
    if (!no_page(left.right))
        if (auto f = set_link(left.right, kLeftLink, offset)) return *f;
    left.right = offset;
    std::string left_page, right_page;
    if (!encode(left, left_page) || !encode(right, right_page))
        return IndexFault{s.offset, "node entries do not fit two pages"};
    pages_.stage(s.offset, std::move(left_page));
    pages_.stage(offset, std::move(right_page));
    return Parts{{left.entries.back(), s.offset}, {right.entries.back(), offset}};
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
    std::string page;
    encode(root, page);
    pages_.stage(offset, std::move(page));
    return set_root(offset);
}

std::optional<IndexFault> TagTree::shrink_root(const Step& root) {
    const uint32_t child = root.node.children.front();
    auto page = pages_.read(child);
    if (auto* f = fault_of(page)) return *f;
    std::string& p = std::get<std::string>(page);
    bytes::put_le(p, 0, bytes::le(p, 0, 2) | node_attr::kRoot, 2);
    pages_.stage(child, std::move(p));
    if (auto f = pages_.release(root.offset)) return f;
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

LeafLayout TagTree::layout(const IndexNode& n) const {
    uint32_t most = max_recno_;
    for (const IndexEntry& e : n.entries) most = std::max(most, e.recno);
    return leaf_layout(key_length_, most);
}

bool TagTree::fits(const IndexNode& n, size_t from, size_t to) const {
    LeafPacker packer(key_length_, pad_, layout(n));
    for (size_t i = from; i < to; ++i)
        if (!packer.add(n.entries[i])) return false;
    return true;
}

bool TagTree::encode(const IndexNode& n, std::string& page) const {
    if (!n.leaf()) {
        if (n.entries.size() > interior_capacity(key_length_)) return false;
        page = interior_bytes(n, key_length_);
        return true;
    }
    LeafPacker packer(key_length_, pad_, layout(n));
    for (const IndexEntry& e : n.entries)
        if (!packer.add(e)) return false;
    page = packer.bytes(n.attributes & node_attr::kRoot, n.left, n.right);
    return true;
}

size_t TagTree::leaf_split_point(const IndexNode& n) const {
    const size_t count = n.entries.size();
    for (size_t d = 0; d < count; ++d)
        for (size_t at : {count / 2 + d, count / 2 - std::min(d, count / 2)})
            if (at > 0 && at < count && fits(n, 0, at) && fits(n, at, count)) return at;
    return count / 2;
}

}  // namespace table
