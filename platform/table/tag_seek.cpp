// A seek in a named tag that leaves the table's order as it was.
#include "platform/runtime/settings.h"
#include "platform/table/table_file.h"

namespace table {

Result<bool> Table::seek_tag(std::string_view tag, const rt::Value& key, bool exact, bool stay) {
    if (auto r = write_held_records(); failed(r)) return std::get<rt::Fault>(r);
    refresh_count();
    if (auto r = indexes_->refresh(); failed(r)) return std::get<rt::Fault>(r);
    const std::string order_before = order();
    const bool descending_before = order_descending();
    const uint32_t recno_before = recno_;
    const bool eof_before = eof_, bof_before = bof_;
    std::optional<rt::Fault> failure;
    bool found = false;
    // A tag that is not found drops the order too: it comes back below.
    auto set = indexes_->set_order(tag, std::nullopt);
    auto s = failed(set) ? Result<TableIndexes::Seek>(std::get<rt::Fault>(set))
                         : indexes_->seek(key, exact, false);
    if (auto* f = std::get_if<rt::Fault>(&s)) {
        failure = *f;
    } else if (const auto& hit = std::get<TableIndexes::Seek>(s); hit.found && hit.recno) {
        // A match the deleted setting hides gives way to the next visible
        // record, which must carry the key too.
        auto moved = move_in_order(hit.recno, 1);
        if (auto* f = std::get_if<rt::Fault>(&moved)) {
            if (f->number != err::kEndOfFile) failure = *f;
        } else {
            found = indexes_->matches(hit.sought, exact);
        }
    }
    // The tag served the seek only; the order it replaced comes back.
    (void)indexes_->set_order(order_before, descending_before);
    if (failure) return *failure;
    if (found && !stay) {
        bof_ = false;
        return true;
    }
    if (eof_before) {
        park_at_end();
    } else if (auto r = load(recno_before); failed(r)) {
        return std::get<rt::Fault>(r);
    } else {
        eof_ = false;
    }
    bof_ = bof_before;
    return found;
}

bool Table::seek_in(std::string_view tag, const rt::Value& key, Where where) {
    found_ = false;
    return attempt<bool>(where,
                         [&]() -> Result<bool> {
                             auto r = seek_tag(tag, key, rt::settings().exact, false);
                             if (auto* f = std::get_if<bool>(&r)) found_ = *f;
                             return r;
                         })
        .value_or(false);
}

bool Table::key_in(std::string_view tag, const rt::Value& key, Where where) {
    return attempt<bool>(where, [&] { return seek_tag(tag, key, true, true); }).value_or(false);
}

}  // namespace table
