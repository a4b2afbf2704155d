// Reading CDX and IDX files from their bytes: header, tag directory, tree walk.
#include "platform/table/index_file.h"

#include <set>

#include "platform/table/idx_classic.h"

namespace table {

namespace {

// Turns index bytes into tags and into ordered pairs of key and record number. A header read comes
// first and supplies the root and key length; a depth-first walk from that root then collects the
// pairs, asking a callback for each node, so that compact and non-compact trees share one walk and
// one set of checks. The tag directory is itself such a tree, whose record numbers are the offsets
// of the tag headers. Faults travel upward as values, and the first one ends the reading.
constexpr int kMaxDepth = 32;
constexpr uint16_t kDirectoryKey = 10;

using NodeAt = std::function<Parsed<IndexNode>(uint32_t offset)>;

// Serves one walk of one tree: the offsets seen and the fault are kept in the object, so a second
// walk with it would report its nodes as reached twice.
class TreeWalk {
public:
    explicit TreeWalk(NodeAt node) : node_(std::move(node)) {}

    const IndexFault* walk(uint32_t offset, int depth, std::vector<IndexEntry>& out) {
        // The root has depth 0, so 33 levels pass. The limit also bounds the recursion.
        if (depth > kMaxDepth)
            return set({offset, "tree deeper than " + std::to_string(kMaxDepth)});
        if (!seen_.insert(offset).second) return set({offset, "node reached twice (a cycle)"});
        Parsed<IndexNode> parsed = node_(offset);
        if (auto* f = fault_of(parsed)) return set(*f);
        IndexNode& n = std::get<IndexNode>(parsed);
        if (n.leaf()) {
            for (size_t i = 0; i < n.entries.size(); ++i) {
                // Compared with the last pair of the whole walk, not just of this leaf, so the
                // order is checked across leaves too. Equal keys pass; their record numbers are
                // not compared.
                if (!out.empty() && n.entries.key(i) < out.back().key)
                    return set({offset, "key of record " + std::to_string(n.entries.recno(i)) +
                                            " out of order"});
                out.push_back(n.entries.entry(i));
            }
            return nullptr;
        }
        for (size_t i = 0; i < n.children.size(); ++i) {
            size_t before = out.size();
            if (auto* f = walk(n.children[i], depth + 1, out)) return f;
            // A child must add at least one pair, or out.back() below would be the last key of an
            // earlier child, or nothing at all. An empty leaf therefore passes only as the root.
            if (out.size() == before)
                return set({n.children[i], "interior entry leads to an empty subtree"});
            // Entry i and child i belong together: if the leaf under child 0 ends in key C,
            // interior key 0 must be C.
            if (out.back().key != n.entries.key(i))
                return set({offset, "interior key " + std::to_string(i + 1) +
                                        " differs from the last key below it"});
        }
        return nullptr;
    }

private:
    // Keeps the fault in the object so that the recursion can pass a plain pointer up, with
    // nullptr for success. The pointer dies with the TreeWalk, which is why walk_tree returns a
    // copy.
    const IndexFault* set(IndexFault f) {
        fault_ = std::move(f);
        return &fault_;
    }
    NodeAt node_;
    std::set<uint32_t> seen_;
    IndexFault fault_;
};

Parsed<std::vector<IndexEntry>> walk_tree(NodeAt node, uint32_t root) {
    std::vector<IndexEntry> out;
    TreeWalk walk(std::move(node));
    if (auto* fault = walk.walk(root, 0, out)) return *fault;
    return out;
}

// Takes off the padding of a directory key; blanks and zero bytes inside the name stay.
std::string trimmed(std::string s) {
    while (!s.empty() && (s.back() == ' ' || s.back() == '\0')) s.pop_back();
    return s;
}

}  // namespace

Parsed<TagHeader> read_tag_header(const IndexSource& file, uint32_t offset) {
    // The sum is made in 64 bits, since an offset near the top of 32 bits would wrap round and
    // seem to lie inside the file.
    if (offset % kIndexPage != 0 || uint64_t(offset) + kTagHeaderSize > file.length)
        return IndexFault{offset, "tag header lies outside the file"};
    auto bytes = file.read(offset, kTagHeaderSize);
    if (auto* f = fault_of(bytes)) return *f;
    auto header = parse_tag_header(std::get<std::string>(bytes), 0);
    // The header was parsed as if it began at 0, so a fault at 12 in the header at 1536 becomes
    // 1548. This needs a pointer that can change the fault, which fault_of does not give.
    if (auto* f = std::get_if<IndexFault>(&header)) f->offset += offset;
    return header;
}

Parsed<std::vector<IndexEntry>> compact_entries(const IndexSource& file, uint32_t root,
                                                uint16_t key_length, char pad) {
    // The callback holds references to file and the parameters; that works because the walk ends
    // before this function returns.
    return walk_tree(
        [&](uint32_t offset) -> Parsed<IndexNode> {
            // Page 0 is the file header, so a link to it is refused like one past the end.
            if (offset % kIndexPage != 0 || offset < kIndexPage ||
                uint64_t(offset) + kIndexPage > file.length)
                return IndexFault{offset, "node lies outside the file"};
            auto page = file.read(offset, kIndexPage);
            if (auto* f = fault_of(page)) return *f;
            return decode_page(std::get<std::string>(page), offset, key_length, pad);
        },
        root);
}

Parsed<std::vector<IndexTagInfo>> read_compact_tags(const IndexSource& file, bool compound) {
    std::vector<IndexTagInfo> tags;
    if (!compound) {
        auto h = read_tag_header(file, 0);
        if (auto* fault = fault_of(h)) return *fault;
        // A single index has just this header, while a compound one uses it for the tag directory;
        // read as a single index, the directory would pass for a tag.
        if (std::get<TagHeader>(h).options & tag_option::kCompound)
            return IndexFault{14, "file header is a compound header"};
        tags.push_back({"", 0, std::move(std::get<TagHeader>(h))});
        return tags;
    }
    if (file.length < kTagHeaderSize + kIndexPage || file.length % kIndexPage != 0)
        return IndexFault{0, "file length " + std::to_string(file.length) +
                                 " is not a header and whole pages"};
    Parsed<TagHeader> head = read_tag_header(file, 0);
    if (auto* fault = fault_of(head)) return *fault;
    const TagHeader& dir = std::get<TagHeader>(head);
    if (!dir.compact() || !(dir.options & tag_option::kCompound))
        return IndexFault{14, "file header is not a compact compound header"};
    // The key length is fixed before the walk, because the directory's nodes are decoded with it.
    if (dir.key_length != kDirectoryKey)
        return IndexFault{12, "tag directory key length is not 10"};
    auto listed = compact_entries(file, dir.root, dir.key_length, ' ');
    if (auto* fault = fault_of(listed)) return *fault;
    std::set<uint32_t> headers;
    for (const IndexEntry& e : std::get<std::vector<IndexEntry>>(listed)) {
        std::string name = trimmed(e.key);
        if (name.empty()) return IndexFault{dir.root, "tag directory holds an empty name"};
        // Each tag needs a header of its own, and the area at the start of the file belongs to the
        // directory's header. Whether the offset is page-aligned and inside the file is left to
        // read_tag_header.
        if (!headers.insert(e.recno).second || e.recno < kTagHeaderSize)
            return IndexFault{dir.root, "tag " + name + " points at a shared or reserved header"};
        Parsed<TagHeader> th = read_tag_header(file, e.recno);
        if (auto* fault = fault_of(th)) return *fault;
        TagHeader& h = std::get<TagHeader>(th);
        if (!h.compact()) return IndexFault{e.recno + 14, "tag " + name + " is not compact"};
        tags.push_back({name, e.recno, std::move(h)});
    }
    return tags;
}

// The source points at this object's bytes, so it must be used up before the object is moved or
// destroyed. An offset beyond the end would make substr throw; the readers above check against
// length first.
IndexSource IndexFile::source() const {
    return {[this](uint32_t offset, size_t count) -> Parsed<std::string> {
                return bytes_.substr(offset, count);
            },
            bytes_.size()};
}

Parsed<IndexFile> IndexFile::parse_cdx(std::string bytes) {
    IndexFile f;
    f.kind_ = IndexFileKind::Compound;
    f.bytes_ = std::move(bytes);
    auto tags = read_compact_tags(f.source(), true);
    if (auto* fault = fault_of(tags)) return *fault;
    f.tags_ = std::move(std::get<std::vector<IndexTagInfo>>(tags));
    return f;
}

Parsed<IndexFile> IndexFile::parse_idx(std::string bytes) {
    IndexFile f;
    f.bytes_ = std::move(bytes);
    if (f.bytes_.size() < kIndexPage) return IndexFault{0, "file shorter than its header"};
    // Byte 14 can be read only after the size check above. Its compact bit picks the header parser
    // here and, through kind_, the node decoder in entries.
    bool compact = uint8_t(f.bytes_[14]) & tag_option::kCompact;
    f.kind_ = compact ? IndexFileKind::CompactSingle : IndexFileKind::ClassicSingle;
    if (compact) {
        auto tags = read_compact_tags(f.source(), false);
        if (auto* fault = fault_of(tags)) return *fault;
        f.tags_ = std::move(std::get<std::vector<IndexTagInfo>>(tags));
        return f;
    }
    Parsed<TagHeader> h = parse_classic_header(f.bytes_);
    if (auto* fault = fault_of(h)) return *fault;
    if (std::get<TagHeader>(h).options & tag_option::kCompound)
        return IndexFault{14, "file header is a compound header"};
    f.tags_.push_back({"", 0, std::move(std::get<TagHeader>(h))});
    return f;
}

// The tag must come from this file, as its root and key length are applied to these bytes. The pad
// matters only for compact nodes; the non-compact ones store their keys in full.
Parsed<std::vector<IndexEntry>> IndexFile::entries(const IndexTagInfo& tag, char pad) const {
    if (kind_ != IndexFileKind::ClassicSingle)
        return compact_entries(source(), tag.header.root, tag.header.key_length, pad);
    return walk_tree(
        [&](uint32_t offset) { return decode_classic_node(bytes_, offset, tag.header.key_length); },
        tag.header.root);
}

}  // namespace table
