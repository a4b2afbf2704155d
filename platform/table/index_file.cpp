// Reading CDX and IDX files from their bytes: header, tag directory, tree walk.
#include "platform/table/index_file.h"

#include <set>

#include "platform/table/idx_classic.h"

namespace table {

namespace {

constexpr int kMaxDepth = 32;
constexpr uint16_t kDirectoryKey = 10;

class TreeWalk {
public:
    TreeWalk(const std::string& file, uint16_t key_length, char pad, bool classic)
        : file_(file), key_length_(key_length), pad_(pad), classic_(classic) {}

    const IndexFault* walk(uint32_t offset, int depth, std::vector<IndexEntry>& out) {
        if (depth > kMaxDepth)
            return set({offset, "tree deeper than " + std::to_string(kMaxDepth)});
        if (!seen_.insert(offset).second) return set({offset, "node reached twice (a cycle)"});
        Parsed<IndexNode> parsed = classic_ ? decode_classic_node(file_, offset, key_length_)
                                            : decode_node(file_, offset, key_length_, pad_);
        if (auto* f = fault_of(parsed)) return set(*f);
        IndexNode& n = std::get<IndexNode>(parsed);
        if (n.leaf()) {
            for (IndexEntry& e : n.entries) {
                if (!out.empty() && e.key < out.back().key)
                    return set(
                        {offset, "key of record " + std::to_string(e.recno) + " out of order"});
                out.push_back(std::move(e));
            }
            return nullptr;
        }
        for (size_t i = 0; i < n.children.size(); ++i) {
            size_t before = out.size();
            if (auto* f = walk(n.children[i], depth + 1, out)) return f;
            if (out.size() == before)
                return set({n.children[i], "interior entry leads to an empty subtree"});
            if (out.back().key != n.entries[i].key)
                return set({offset, "interior key " + std::to_string(i + 1) +
                                        " differs from the last key below it"});
        }
        return nullptr;
    }

private:
    const IndexFault* set(IndexFault f) {
        fault_ = std::move(f);
        return &fault_;
    }
    const std::string& file_;
    uint16_t key_length_;
    char pad_;
    bool classic_;
    std::set<uint32_t> seen_;
    IndexFault fault_;
};

std::string trimmed(std::string s) {
    while (!s.empty() && (s.back() == ' ' || s.back() == '\0')) s.pop_back();
    return s;
}

}  // namespace

Parsed<IndexFile> IndexFile::parse_cdx(std::string bytes) {
    IndexFile f;
    f.kind_ = IndexFileKind::Compound;
    f.bytes_ = std::move(bytes);
    if (f.bytes_.size() < kTagHeaderSize + kIndexPage || f.bytes_.size() % kIndexPage != 0)
        return IndexFault{0, "file length " + std::to_string(f.bytes_.size()) +
                                 " is not a header and whole pages"};
    Parsed<TagHeader> head = parse_tag_header(f.bytes_, 0);
    if (auto* fault = fault_of(head)) return *fault;
    const TagHeader& dir = std::get<TagHeader>(head);
    if (!dir.compact() || !(dir.options & tag_option::kCompound))
        return IndexFault{14, "file header is not a compact compound header"};
    if (dir.key_length != kDirectoryKey)
        return IndexFault{12, "tag directory key length is not 10"};
    std::vector<IndexEntry> names;
    TreeWalk walk(f.bytes_, dir.key_length, ' ', false);
    if (auto* fault = walk.walk(dir.root, 0, names)) return *fault;
    std::set<uint32_t> headers;
    for (const IndexEntry& e : names) {
        std::string name = trimmed(e.key);
        if (name.empty()) return IndexFault{dir.root, "tag directory holds an empty name"};
        if (!headers.insert(e.recno).second || e.recno < kTagHeaderSize)
            return IndexFault{dir.root, "tag " + name + " points at a shared or reserved header"};
        Parsed<TagHeader> th = parse_tag_header(f.bytes_, e.recno);
        if (auto* fault = fault_of(th)) return *fault;
        TagHeader& h = std::get<TagHeader>(th);
        if (!h.compact()) return IndexFault{e.recno + 14, "tag " + name + " is not compact"};
        f.tags_.push_back({name, e.recno, std::move(h)});
    }
    return f;
}

Parsed<IndexFile> IndexFile::parse_idx(std::string bytes) {
    IndexFile f;
    f.bytes_ = std::move(bytes);
    if (f.bytes_.size() < kIndexPage) return IndexFault{0, "file shorter than its header"};
    bool compact = uint8_t(f.bytes_[14]) & tag_option::kCompact;
    f.kind_ = compact ? IndexFileKind::CompactSingle : IndexFileKind::ClassicSingle;
    Parsed<TagHeader> h = compact ? parse_tag_header(f.bytes_, 0) : parse_classic_header(f.bytes_);
    if (auto* fault = fault_of(h)) return *fault;
    if (std::get<TagHeader>(h).options & tag_option::kCompound)
        return IndexFault{14, "file header is a compound header"};
    f.tags_.push_back({"", 0, std::move(std::get<TagHeader>(h))});
    return f;
}

Parsed<std::vector<IndexEntry>> IndexFile::entries(const IndexTagInfo& tag, char pad) const {
    std::vector<IndexEntry> out;
    TreeWalk walk(bytes_, tag.header.key_length, pad, kind_ == IndexFileKind::ClassicSingle);
    if (auto* fault = walk.walk(tag.header.root, 0, out)) return *fault;
    return out;
}

}  // namespace table
