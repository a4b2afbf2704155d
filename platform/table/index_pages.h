// The 512-byte pages of one open compact index file, read when first needed
// and kept in a bounded cache. A change stages the pages it writes; they are
// written together or dropped together, so a change that fails part-way
// leaves the file as it was. Held (for a file no other opener uses), the
// pages of finished changes stay in memory until write_held, like the
// records an exclusive table holds back.
//
// Nodes are kept decoded beside their pages: a tree reads a node without
// decoding it again, and a changed node is staged decoded with the form that
// encodes it, its bytes made only when written or read as bytes.
//
// Pages that leave a tree form a chain from the file header's free-list head
// (offset 4): each carries attribute 0xFF and the next free page at offset 4
// (-1 at the end). A new page is taken from that chain, else from the end of
// the file.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/table/cdx_node.h"
#include "platform/table/index_fault.h"
#include "platform/table/index_file.h"
#include "platform/table/os_file.h"
#include "platform/table/page_map.h"
#include "platform/table/table_errors.h"

namespace table {

class IndexPages {
public:
    // Opens the file, for writing unless read_only.
    static Result<IndexPages> open(const std::string& path, bool read_only);

    // The page at offset, as staged, held, cached or on file.
    Parsed<std::string> read(uint32_t offset);
    // The little-endian 32-bit word at byte at of that page.
    Parsed<uint32_t> word(uint32_t offset, size_t at);
    // The node of that page, decoded once while the page stays unchanged.
    Parsed<NodeRef> node(uint32_t offset, uint16_t key_length, char pad);
    // Pages read so far, from wherever they came.
    uint64_t reads() const { return reads_; }
    // Pages the file holds, staged ones past its end included.
    uint32_t pages() const;
    // The file as read() gives it, valid while this object lives.
    IndexSource source();
    void stage(uint32_t offset, std::string page);
    // A tag's header page: written after the nodes of its change.
    void stage_header(uint32_t offset, std::string page);
    // A changed node, encoded by form when its page is needed as bytes; a
    // leaf with kept entries is encoded now, from the page's present bytes.
    void stage(uint32_t offset, IndexNode node, const NodeForm& form, KeptEntries kept = {});
    // A page for a new node; its content is the caller's to stage.
    Parsed<uint32_t> allocate();
    std::optional<IndexFault> release(uint32_t offset);

    bool staged() const { return !staged_.empty(); }
    // Finishes the change: its staged pages are written, or held when
    // holding is on.
    Result<Ok> write_staged();
    void drop_staged();
    void set_holding(bool on) { holding_ = on; }
    // Held pages worth writing out.
    bool held_full() const;
    // Writes the held pages with the change counter (file header offset 8)
    // one up; they stay cached. Children go before the nodes above them,
    // then the tags' headers, the file header last, so that a reader never
    // follows a page to one not yet written. On a failure the held pages are
    // dropped and the file may hold part of them.
    Result<Ok> write_held();
    // The file's whole new contents written over it, its counter one past
    // the one it holds; the cached pages go.
    Result<Ok> rewrite(std::string bytes);
    // Makes the file unusable to every reader until it is written anew: its
    // root points off the page grid. For a file whose contents are lost.
    void mark_unusable();
    // What was written onto the disk.
    Result<Ok> sync() { return file_.sync(); }
    // Reopens after the file was written anew beside this object.
    Result<Ok> reopen();

    // Shared use: the file's lock for the time of a change, tried again as
    // the reprocess setting says; 108 when another process keeps it.
    Result<Ok> lock();
    void unlock();
    bool locked() const { return locked_; }
    // Whether another process wrote the file since this object last read or
    // wrote its counter; then the cached pages are dropped (resync).
    bool changed_elsewhere();
    // Drops the cached pages and reads the length and counter again.
    void resync();

private:
    // A page as bytes, as a decoded node, or both; a staged node without
    // bytes yet carries the form that encodes it.
    struct Slot {
        std::optional<std::string> bytes;
        NodeRef node;
        NodeForm form;
        std::optional<size_t> suffix;  // the key bytes a leaf's page stores, once known
        bool held = false;             // changed, not yet written
        bool header = false;           // a tag's header
        uint64_t used = 0;             // when last read (reads() then)
        static Slot of_bytes(std::string page) {
            Slot s;
            s.bytes = std::move(page);
            return s;
        }
        const std::string& encoded();
    };
    // The slot of a page, read from the file into the cache when neither
    // the staged pages nor the cache hold it.
    Parsed<Slot*> slot(uint32_t offset);
    // Room for one more cached page: the half used longest ago goes, leaves
    // and raw pages before interior nodes.
    void make_room();
    void forget();
    Result<Ok> learn_size();
    // The held pages in the order write_held writes them, each with its rank.
    std::vector<std::pair<int, uint32_t>> write_order(const std::vector<uint32_t>& offsets);
    uint32_t counter_on_file() const;
    std::string path_;
    bool read_only_ = true;
    OsFile file_;
    PageMap<Slot> pages_;  // held and cached
    std::map<uint32_t, Slot> staged_;
    std::vector<uint32_t> held_;  // the offsets of pages_ held
    uint32_t disk_end_ = 0;       // the file's whole pages with the held pages
    uint64_t length_ = 0;         // the file's length
    uint32_t end_ = 0;            // with the pages staged past it
    uint32_t counter_ = 0;        // the change counter last read or written
    uint64_t reads_ = 0;
    bool locked_ = false;
    bool holding_ = false;
};

}  // namespace table
