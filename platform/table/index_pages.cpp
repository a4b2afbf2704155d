// Pages of a compact index file (see index_pages.h).
#include "platform/table/index_pages.h"

#include <algorithm>
#include <functional>

#include "platform/table/byte_order.h"
#include "platform/table/cdx_tag_header.h"
#include "platform/table/lock_retry.h"

namespace table {

namespace {

// Keeps an index file's pages in memory between the tree code and the disk. A change reads pages
// through the cache, stages new versions, and then either drops them or passes them to
// write_staged, which moves them into the cache as held pages. Held pages reach the file at once
// or, while holding_ is set, at a later write_held, children before parents and the file header
// last. A counter in that header goes up with every such write, and changed_elsewhere compares it
// to learn whether the cached pages are still current.
constexpr size_t kCachedPages = 1024;
constexpr size_t kHeldPages = 1024;
constexpr uint16_t kFreePage = 0xFF;
constexpr size_t kFreeHead = 4;  // in the file header
constexpr size_t kFreeNext = 4;  // in a free page
constexpr size_t kCounter = 8;   // in the file header
constexpr int kMaxDepth = 32;    // of a tree this engine follows

}  // namespace

Result<IndexPages> IndexPages::open(const std::string& path, bool read_only) {
    auto f = OsFile::open(path, read_only);
    // A file that refuses writing is read; a change raises the refusal.
    if (auto* e = std::get_if<rt::Fault>(&f); e && e->number == err::kAccessDenied && !read_only)
        f = OsFile::open(path, true);
    if (auto* e = std::get_if<rt::Fault>(&f)) return *e;
    IndexPages p;
    p.path_ = path;
    p.file_ = std::move(std::get<OsFile>(f));
    // The mode the file really got, which after the fallback differs from the one asked for;
    // reopen uses it again.
    p.read_only_ = p.file_.read_only();
    if (auto r = p.learn_size(); failed(r)) return std::get<rt::Fault>(r);
    return p;
}

Result<Ok> IndexPages::learn_size() {
    auto length = file_.size();
    if (auto* e = std::get_if<rt::Fault>(&length)) return *e;
    const int64_t size = std::get<int64_t>(length);
    // The bound keeps page offsets and the end of the file within 32 bits.
    if (size < 0 || size > int64_t(kNoPage) - kIndexPage)
        return fault(err::kIndexDamaged, path_, "Index " + path_ + " has no usable length");
    length_ = uint64_t(size);
    // A partial last page is not readable as a page: 1300 bytes give an end of 1024. length_ keeps
    // the 1300, so that readers of source() can see that the file is not whole pages.
    disk_end_ = end_ = uint32_t(size - size % kIndexPage);
    counter_ = counter_on_file();
    return Ok{};
}

// Reads the file itself and not the cached header, which would only repeat what this process
// already knows.
uint32_t IndexPages::counter_on_file() const {
    // A counter that cannot be read counts as none; the pages read next say why.
    auto c = file_.read_at(kCounter, 4);
    const auto* read = std::get_if<std::string>(&c);
    return read && read->size() == 4 ? uint32_t(bytes::le(*read, 0, 4)) : 0;
}

Result<Ok> IndexPages::lock() {
    if (lock_with_retry([&] { return file_.lock_file(); }) != LockResult::Granted)
        return fault(err::kLockedByOther, path_, "File is in use by another user");
    locked_ = true;
    return Ok{};
}

// Does nothing to the file unless lock was granted, so it can be called on any way out.
void IndexPages::unlock() {
    if (locked_) file_.unlock_file();
    locked_ = false;
}

// A slot holds bytes, a node or both. A node staged without bytes is packed on first need, so
// several changes to it before a write cost one packing; form must be set by then.
const std::string& IndexPages::Slot::encoded() {
    if (!bytes) {
        bytes = encode_node(*node, form);
        if (node->leaf()) suffix = packed_suffix(*bytes);
    }
    return *bytes;
}

// Drops staged and held changes too, not only clean copies. The end of the file is left as it was,
// so learn_size has to follow.
void IndexPages::forget() {
    pages_.clear();
    staged_.clear();
    held_.clear();
}

void IndexPages::make_room() {
    // Held pages do not count towards the limit and are never dropped below, because the file does
    // not have their contents yet.
    if (pages_.size() - held_.size() < kCachedPages) return;
    // Interior nodes lie on every way down: they go only when they fill most
    // of the cache.
    const auto leafish = [](const Slot& s) { return !s.node || s.node->leaf(); };
    std::vector<uint64_t> ages;
    pages_.for_each([&](uint32_t, const Slot& s) {
        if (!s.held && leafish(s)) ages.push_back(s.used);
    });
    // With fewer than 256 leaves to choose from, dropping half of them would gain little, so
    // interior nodes are included.
    const bool all = ages.size() < kCachedPages / 4;
    if (all) {
        ages.clear();
        pages_.for_each([&](uint32_t, const Slot& s) {
            if (!s.held) ages.push_back(s.used);
        });
    }
    const auto middle = ages.begin() + std::ptrdiff_t(ages.size() / 2);
    // Finds the median age without a full sort. With 1000 candidates of different ages, the 501
    // used longest ago go.
    std::nth_element(ages.begin(), middle, ages.end());
    if (middle == ages.end()) return;
    // Pages last used at the same time go together, so that room is made.
    const uint64_t cut = *middle;
    pages_.erase_if(
        [&](uint32_t, const Slot& s) { return !s.held && (all || leafish(s)) && s.used <= cut; });
}

// Returns true after the cache has been emptied, staged and held changes included; nodes and
// offsets the caller kept from before may then be out of date.
bool IndexPages::changed_elsewhere() {
    if (counter_on_file() == counter_) return false;
    resync();
    return true;
}

void IndexPages::resync() {
    forget();
    (void)learn_size();  // a length it cannot use shows in the reads that follow
}

Result<Ok> IndexPages::reopen() {
    forget();
    file_.close();
    auto f = OsFile::open(path_, read_only_);
    if (auto* e = std::get_if<rt::Fault>(&f)) return *e;
    file_ = std::move(std::get<OsFile>(f));
    return learn_size();
}

// Looks in the staged pages first, so a change in progress sees its own work, then in the cache,
// then in the file. The pointer holds only until another page is loaded, since that can push this
// one out.
Parsed<IndexPages::Slot*> IndexPages::slot(uint32_t offset) {
    // Serves as the clock for the ages that make_room compares.
    ++reads_;
    if (auto s = staged_.find(offset); s != staged_.end()) return &s->second;
    if (Slot* s = pages_.find(offset)) {
        s->used = reads_;
        return s;
    }
    if (offset % kIndexPage != 0 || offset >= disk_end_)
        return IndexFault{offset, "page lies outside the file"};
    auto read = file_.read_at(offset, kIndexPage);
    if (auto* e = std::get_if<rt::Fault>(&read))
        return IndexFault{offset, "page cannot be read: " + e->message};
    std::string& page = std::get<std::string>(read);
    if (page.size() != kIndexPage) return IndexFault{offset, "page cannot be read whole"};
    // Room is made before the new slot exists, so the page being loaded cannot be the one dropped.
    make_room();
    Slot& cached = pages_[offset];
    cached = Slot::of_bytes(std::move(page));
    cached.used = reads_;
    return &cached;
}

// Counts the header page and pages allocated but not yet written.
uint32_t IndexPages::pages() const {
    return end_ / kIndexPage;
}

Parsed<std::string> IndexPages::read(uint32_t offset) {
    auto s = slot(offset);
    if (auto* f = fault_of(s)) return *f;
    return std::get<Slot*>(s)->encoded();
}

Parsed<uint32_t> IndexPages::word(uint32_t offset, size_t at) {
    auto s = slot(offset);
    if (auto* f = fault_of(s)) return *f;
    return uint32_t(bytes::le(std::get<Slot*>(s)->encoded(), at, 4));
}

// The decoded node stays with the slot, so key_length and pad count only the first time; one page
// must always be asked for with the same two. The shared pointer keeps the node alive after its
// slot is dropped or replaced.
Parsed<NodeRef> IndexPages::node(uint32_t offset, uint16_t key_length, char pad) {
    auto s = slot(offset);
    if (auto* f = fault_of(s)) return *f;
    Slot& at = *std::get<Slot*>(s);
    if (!at.node) {
        auto decoded = decode_page(*at.bytes, offset, key_length, pad);
        if (auto* f = fault_of(decoded)) return *f;
        at.node = std::make_shared<const IndexNode>(std::move(std::get<IndexNode>(decoded)));
        if (at.node->leaf()) at.suffix = at.node->suffix;
    }
    return at.node;
}

// Reads through slot, so staged and held changes are visible. The source refers to this object and
// must not outlive it or be used after it moves.
IndexSource IndexPages::source() {
    return {[this](uint32_t offset, size_t count) -> Parsed<std::string> {
                std::string out;
                for (size_t at = 0; at < count; at += kIndexPage) {
                    auto page = read(uint32_t(offset + at));
                    if (auto* f = fault_of(page)) return *f;
                    out += std::get<std::string>(page);
                }
                // After held pages have extended the index, disk_end_ is ahead of the length last
                // read from the file, so the larger one counts.
                return out;
            },
            std::max<uint64_t>(length_, disk_end_)};
}

void IndexPages::stage(uint32_t offset, std::string page) {
    staged_[offset] = Slot::of_bytes(std::move(page));
}

void IndexPages::stage_header(uint32_t offset, std::string page) {
    Slot& s = staged_[offset] = Slot::of_bytes(std::move(page));
    // Lets write_order put tag headers after the nodes they lead to.
    s.header = true;
}

// When kept says that entries at the front or back are unchanged, the packing can start from the
// bytes of the present version. That version is the staged one if there is one, otherwise the
// cached one, and kept must be counted against it. Without such bytes the packing waits for
// encoded().
void IndexPages::stage(uint32_t offset, IndexNode node, const NodeForm& form, KeptEntries kept) {
    Slot changed;
    changed.node = std::make_shared<const IndexNode>(std::move(node));
    changed.form = form;
    if (kept.front + kept.back > 0) {
        auto s = staged_.find(offset);
        const Slot* now = s != staged_.end() ? &s->second : pages_.find(offset);
        if (now && now->bytes) {
            kept.base_suffix = now->suffix;
            changed.bytes = encode_node(*changed.node, form, *now->bytes, kept);
            changed.suffix = packed_suffix(*changed.bytes);
        }
    }
    staged_[offset] = std::move(changed);
}

// Takes the first page of the free list, or extends the file when the list is empty. If the header
// leads to 1536 and that page to 2048, 1536 is returned and the header then leads to 2048. The
// caller must stage the page it gets, as only the header is staged here.
Parsed<uint32_t> IndexPages::allocate() {
    auto head = read(0);
    if (auto* f = fault_of(head)) return *f;
    std::string& header = std::get<std::string>(head);
    const uint32_t free = uint32_t(bytes::le(header, kFreeHead, 4));
    if (no_page(free)) {
        // Only end_ moves here; disk_end_ follows in write_staged, so drop_staged can give the
        // page back.
        const uint32_t at = end_;
        // Offsets are 32 bits; the file keeps below the length open accepts.
        if (uint64_t(at) + kIndexPage > uint64_t(kNoPage) - kIndexPage)
            return IndexFault{at, "index file would exceed 4 GB", true};
        end_ += kIndexPage;
        return at;
    }
    auto page = read(free);
    if (auto* f = fault_of(page)) return IndexFault{kFreeHead, "free list: " + f->reason};
    const std::string& p = std::get<std::string>(page);
    // A page without the free mark may belong to a tree, and handing it out would overwrite live
    // entries.
    if (bytes::le(p, 0, 2) != kFreePage)
        return IndexFault{free, "free list leads to a page in use"};
    bytes::put_le(header, kFreeHead, bytes::le(p, kFreeNext, 4), 4);
    stage(0, std::move(header));
    return free;
}

// Puts the page at the front of the free list, so the page released last is allocated first. The
// tree must no longer link to it, because its contents are replaced by the free mark and the next
// link.
std::optional<IndexFault> IndexPages::release(uint32_t offset) {
    auto head = read(0);
    if (auto* f = fault_of(head)) return *f;
    std::string& header = std::get<std::string>(head);
    const uint32_t free = uint32_t(bytes::le(header, kFreeHead, 4));
    std::string page(kIndexPage, '\0');
    bytes::put_le(page, 0, kFreePage, 2);
    bytes::put_le(page, kFreeNext, no_page(free) ? kNoPage : free, 4);
    stage(offset, std::move(page));
    bytes::put_le(header, kFreeHead, offset, 4);
    stage(0, std::move(header));
    return std::nullopt;
}

Result<Ok> IndexPages::write_staged() {
    for (auto& [offset, page] : staged_) {
        Slot& s = pages_[offset];
        // Asked before the slot is overwritten, since the new version arrives with held unset.
        // Each held page is thus listed in held_ once, which make_room needs for its count.
        if (!s.held) held_.push_back(offset);
        s = std::move(page);
        s.held = true;
        s.used = reads_;
    }
    staged_.clear();
    // From here on the new pages count as readable, so each page allocated must have been staged;
    // the others would be looked for in the file.
    disk_end_ = end_;
    return holding_ ? Result<Ok>(Ok{}) : write_held();
}

// Only tells the caller that it is time for write_held; nothing here stops more pages from being
// held.
bool IndexPages::held_full() const {
    return held_.size() >= kHeldPages;
}

std::vector<std::pair<int, uint32_t>> IndexPages::write_order(
    const std::vector<uint32_t>& offsets) {
    // Ranks: leaves and other pages 0, an interior node one above the
    // highest held interior node below it, pages of interior nodes changed
    // as bytes (a link, the root mark) above those, tag headers next, the
    // file header last.
    constexpr int kRawInterior = 1 << 20, kTagHeader = kRawInterior + 1,
                  kFileHeader = kTagHeader + 1;
    // Remembers heights already found, so a node reached from several starting pages is measured
    // once.
    std::map<uint32_t, int> rank;
    const std::function<int(uint32_t, int)> height = [&](uint32_t offset, int depth) -> int {
        if (auto r = rank.find(offset); r != rank.end()) return r->second;
        Slot* s = pages_.find(offset);
        if (!s || !s->held || !s->node || s->node->leaf() || depth > kMaxDepth) return 0;
        rank[offset] = 1;  // a cycle through damaged links ends here
        int above = 1;
        // Over held leaves an interior node gets 1 and its parent 2, so the parent is written
        // after both. Children that are not held add nothing.
        for (uint32_t child : s->node->children)
            above = std::max(above, 1 + height(child, depth + 1));
        return rank[offset] = above;
    };
    std::vector<std::pair<int, uint32_t>> order;
    order.reserve(offsets.size());
    for (uint32_t offset : offsets) {
        const Slot& s = *pages_.find(offset);
        int r = 0;
        if (offset == 0)
            r = kFileHeader;
        else if (s.header)
            r = kTagHeader;
        else if (s.node)
            r = height(offset, 0);
        else if (s.bytes && s.bytes->size() >= 2 && bytes::le(*s.bytes, 0, 2) != kFreePage &&
                 !(bytes::le(*s.bytes, 0, 2) & node_attr::kLeaf))
            r = kRawInterior;
        order.emplace_back(r, offset);
    }
    // Sorting by rank and then offset also brings neighbouring pages together, which write_held
    // uses to join writes.
    std::sort(order.begin(), order.end());
    return order;
}

Result<Ok> IndexPages::write_held() {
    if (held_.empty()) return Ok{};
    auto head = read(0);
    if (auto* f = fault_of(head)) return fault(err::kIndexDamaged, path_, f->text());
    std::string& header = std::get<std::string>(head);
    // The header may be a held version with a changed free list, so the counter is raised in that
    // copy and both go out together.
    const uint32_t counter = uint32_t(bytes::le(header, kCounter, 4)) + 1;
    bytes::put_le(header, kCounter, counter, 4);
    Slot& head_slot = pages_[0];
    if (!head_slot.held) held_.push_back(0);
    head_slot = Slot::of_bytes(std::move(header));
    head_slot.held = true;
    const std::vector<std::pair<int, uint32_t>> order = write_order(held_);
    // The list can be emptied now because order has its own copy; the held flags stay until each
    // page is written.
    held_.clear();
    // Pages of one rank that follow each other go in one write.
    std::string run;
    for (size_t i = 0, next; i < order.size(); i = next) {
        next = i + 1;
        // Three leaves at 1024, 1536 and 2048 make one write of 1536 bytes. A change of rank ends
        // the run even between neighbours, as joining them would break the order.
        while (next < order.size() && order[next].first == order[i].first &&
               order[next].second == order[next - 1].second + kIndexPage)
            ++next;
        const std::string* bytes = &pages_[order[i].second].encoded();
        if (next - i > 1) {
            run.clear();
            for (size_t k = i; k < next; ++k) run += pages_[order[k].second].encoded();
            bytes = &run;
        }
        if (auto r = file_.write_at(order[i].second, *bytes); failed(r)) {
            // Some pages may have been written and others not, so memory no longer matches the
            // file; all pages are dropped and read again when needed.
            forget();
            (void)learn_size();  // the write's fault is the one to report
            return r;
        }
        for (size_t k = i; k < next; ++k) pages_[order[k].second].held = false;
    }
    // Taken over only after the last write, so that changed_elsewhere does not mistake this write
    // for another user's.
    counter_ = counter;
    return Ok{};
}

Result<Ok> IndexPages::rewrite(std::string bytes) {
    forget();
    // Continues the count of the file being replaced, whatever counter the new bytes carry, so
    // that other users notice the change.
    bytes::put_le(bytes, kCounter, counter_on_file() + 1, 4);
    Result<Ok> r = file_.write_at(0, bytes);
    // Cuts off what a longer old file leaves behind the new bytes, but only once those are
    // written.
    if (!failed(r)) r = file_.truncate(int64_t(bytes.size()));
    // The length is learnt again even after a failure, but its own fault is reported only if
    // nothing failed before.
    if (auto learnt = learn_size(); !failed(r)) r = learnt;
    return r;
}

void IndexPages::mark_unusable() {
    forget();
    std::string root(4, '\0');
    // A root of 1 is not a multiple of the page size, so slot and compact_entries refuse it
    // instead of following a half-changed tree.
    bytes::put_le(root, 0, 1, 4);
    (void)file_.write_at(0, root);  // nothing more can be done when even this fails
    (void)learn_size();
}

// Undoes a change that was not passed to write_staged. Pages taken from the free list return to it
// as well, since the header that left them out was itself only staged.
void IndexPages::drop_staged() {
    staged_.clear();
    end_ = disk_end_;
}

}  // namespace table
